#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "camfrog-sim/scenario.h"
#include "link/wire_codec.h"

class QIODevice;
class QTcpSocket;

namespace camfrog_sim {

// A text the extension asked the client to say (one SendText packet).
struct SentText {
  QString text;  // decoded from UTF-8
  bool visible = false;
  QString label;  // single-byte, in the local 8-bit code page
  // When the packet was read, in milliseconds on the simulator's monotonic
  // clock (started with the simulator), so tests can see how texts were spaced.
  qint64 receivedAtMs = 0;
};

// The private text of a global message from another copy of Zorva to the
// groups named by the letters f, o, p, w ("/msg 'opw' ..." sends such a text).
QString globalMessageText(const QString& letters, const QString& text);

// A stand-in for the Camfrog client's communication-extension side, on
// 127.0.0.1. It announces its port in the Camfrog key (CurrentCommPort) and
// removes it when it stops, greets every connection, checks what the
// extension sends (Identify byte for byte, the keep-alive cadence), plays
// scenarios, answers the usual room-server commands the way a room server
// would and records every SendText.
//
// Everything runs on the thread's event loop; tests drive it in-process and
// wait for its records with waitUntil().
class CamfrogSim : public QObject {
  Q_OBJECT

 public:
  struct Options {
    // The keep-alive interval the extension is expected to keep; a gap
    // shorter than half or longer than twice this is reported.
    std::chrono::milliseconds keepAliveInterval{3000};
    // Whether to write the port into the Camfrog key on start.
    bool announcePort = true;
    // Scenario pauses are multiplied by this (0.1 plays ten times as fast).
    double pauseScale = 1.0;
    // Whether users written to with "/msg" answer now and then (the demo room).
    bool replyToMessages = false;
  };

  explicit CamfrogSim(QObject* parent = nullptr);
  explicit CamfrogSim(Options options, QObject* parent = nullptr);
  ~CamfrogSim() override;

  // Listens on 127.0.0.1 (port 0: any free one) and announces the port.
  bool start(quint16 port = 0);
  // Closes every connection, stops listening and removes the port value.
  void stop();
  bool listening() const { return server_.isListening(); }
  quint16 port() const { return server_.serverPort(); }

  // Drops every open connection, as a client that went away would.
  void closeConnections();
  int openConnections() const;
  int acceptedConnections() const { return accepted_; }

  // Plays scenario lines: steps run at once up to a pause, the rest after it.
  // False (with scenarioError()) when a line cannot be read; nothing is played then.
  bool play(const QStringList& lines);
  bool playText(const QString& text);
  bool playFile(const QString& path);
  bool playing() const { return next_ < steps_.size(); }
  QString scenarioError() const { return scenarioError_; }

  // Sends bytes as they stand to every open connection.
  void sendRaw(const QByteArray& bytes);
  void sendPacket(const zorva::wire::Bytes& packet);

  // Where every SendText is written as one JSON line ({"text", "visible",
  // "label", "at"}, "at" being receivedAtMs); the device is not owned. Null: records are only kept in memory.
  void setRecordDevice(QIODevice* device) { record_ = device; }

  const QList<SentText>& sentTexts() const { return sent_; }
  int identifyCount() const { return identifies_; }
  int keepAliveCount() const { return keepAlives_; }
  // Milliseconds between consecutive keep-alives on one connection.
  const std::vector<qint64>& keepAliveGaps() const { return keepAliveGaps_; }
  // What the checks found wrong, one line each.
  const QStringList& problems() const { return problems_; }

  // The room as the simulated server sees it.
  QString ownNickname() const { return ownNickname_; }
  QString topic() const { return topic_; }
  const std::vector<SimUser>& users() const { return users_; }
  const SimUser* findUser(const QString& nickname) const;

 signals:
  void connectionGreeted();
  void identified();
  void textReceived(const camfrog_sim::SentText& text);
  void problemFound(const QString& problem);
  void scenarioFinished();
  // A burst step wrote its lines (in one write to every open connection).
  void burstSent(int lines);
  // A churn step wrote its packets (in one write to every open connection).
  void churnSent(int packets);

 private:
  struct Connection {
    QPointer<QTcpSocket> socket;
    QByteArray inbound;
    QElapsedTimer sinceKeepAlive;
    bool identified = false;
  };

  void onNewConnection();
  void onReadyRead(Connection* connection);
  void handlePacket(Connection& connection, const zorva::wire::PacketView& packet);
  void handleSendText(const SentText& text);
  void answerCommand(const QString& command);
  void report(const QString& problem);
  void runSteps();
  void runStep(const ScenarioStep& step);
  void sendServerLine(const QString& line);
  void sendUsers(const std::vector<SimUser>& users);
  void addOrUpdate(const SimUser& user);
  void removeUser(const QString& nickname);
  // The packets of a user's departure (and of the speaker's release when the
  // user held the microphone); the user leaves the simulated room at once.
  QByteArray departure(const QString& nickname);
  // The packets of a churn step: every fourth a numbered line from `nickname`,
  // the others in turn a new guest joining and the user present longest leaving.
  QByteArray churn(int packets, const QString& nickname, const QString& text);
  void sendUsersTo(QByteArray& bytes, const std::vector<SimUser>& users);
  SimUser* findUserMutable(const QString& nickname);
  void changeFlags(const QString& nickname, int set, int clear, const QString& line);

  Options options_;
  QElapsedTimer clock_;
  QTcpServer server_;
  std::vector<std::unique_ptr<Connection>> connections_;
  int accepted_ = 0;
  int messagesToUsers_ = 0;
  QIODevice* record_ = nullptr;
  QList<SentText> sent_;
  int identifies_ = 0;
  int keepAlives_ = 0;
  std::vector<qint64> keepAliveGaps_;
  QStringList problems_;

  std::vector<ScenarioStep> steps_;
  std::size_t next_ = 0;
  QTimer pause_;
  QString scenarioError_;

  QString ownNickname_ = QStringLiteral("Operator");
  QString room_;
  QString topic_;
  QString speaker_;
  std::vector<SimUser> users_;
  int guests_ = 0;  // the guests that churn steps brought in so far
};

// Runs the event loop until `done` holds or the timeout passes; true when it holds.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

}  // namespace camfrog_sim
