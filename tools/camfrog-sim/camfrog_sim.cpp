/*
 * Simulates the client end a communication extension connects to, as a TCP server on the local
 * host that greets each connection, cuts incoming bytes into frames, checks Identify and KeepAlive
 * packets and records SendText packets. Failed checks go through report(), which keeps them in
 * problems_ and emits problemFound. Texts starting with '/' are answered by answerCommand() from
 * the simulated room in users_, topic_ and speaker_, which scenario steps change too. play()
 * parses scenario lines into steps_; runSteps() runs them until a Wait step, and pause_'s timeout
 * resumes it. Every outgoing packet reaches all connected sockets through sendRaw().
 */
#include "camfrog-sim/camfrog_sim.h"

#include <QEventLoop>
#include <QFile>
#include <QFileDevice>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <algorithm>

#include "settings/registry_store.h"

namespace camfrog_sim {

namespace wire = zorva::wire;

namespace {

// The registry value under the client's key that start() writes the listening port to and stop()
// deletes.
const QString kPortValue = QStringLiteral("CurrentCommPort");

// What the client expects from an extension, byte for byte: "C6", total
// length 43, type 1, then one item with key 0 and the 25-character identifier.
const QByteArray kExpectedIdentify =
    QByteArray("C6\x2B\0\0\0\x01\0\0\0\0\0\0\0\x19\0\0\0", 18) + QByteArray("camfrog_comm_extension_60");
const QByteArray kExpectedKeepAlive = QByteArray("C6\x0A\0\0\0\x02\0\0\0", 10);

// The largest packet an extension could sensibly send (a SendText of 499
// four-byte characters and a long label); anything above is garbage.
constexpr std::uint32_t kLargestPacket = 64 * 1024;

// The QByteArray constructor copies the bytes, so the result stays valid after `bytes` is gone.
QByteArray toByteArray(const wire::Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::string local8(const QString& text) { return text.toLocal8Bit().toStdString(); }

// Nicknames are compared without case everywhere, so "Bob" and "bob" are one user.
bool sameNick(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The words of a server command: the command word and the target.
struct Command {
  QString word;    // "/kick", lower case
  QString target;  // the first word after it
  QString rest;    // what follows the target
};

}  // namespace

// The text of a global message as another copy of Zorva sends it: a header
// line naming the groups, then the message after five blanks and a quote.
QString globalMessageText(const QString& letters, const QString& text) {
  // For "fo" the title is "FRIENDS + OPERATORS"; for "opw" the joined words are replaced by
  // "MODERATORS", and for "fopw" by "ALL".
  const bool f = letters.contains(u'f'), o = letters.contains(u'o'), p = letters.contains(u'p'),
             w = letters.contains(u'w');
  QStringList words;
  if (f) words << QStringLiteral("FRIENDS");
  if (o) words << QStringLiteral("OPERATORS");
  if (p) words << QStringLiteral("OPPLUS");
  if (w) words << QStringLiteral("OWNERS");
  QString title = words.join(QStringLiteral(" + "));
  if (o && p && w) title = f ? QStringLiteral("ALL") : QStringLiteral("MODERATORS");
  return QStringLiteral("\r\n<b>(*) GLOBAL MESSAGE TO %1 (*)</b>:\r\n     \"%2").arg(title, text);
}

namespace {

// For "  /Kick Bob  spam now " the word is "/kick", the target "Bob" and the rest "spam now";
// empty text gives three empty strings.
Command splitCommand(const QString& text) {
  Command command;
  QString remainder = text.trimmed();
  qsizetype blank = remainder.indexOf(u' ');
  command.word = (blank < 0 ? remainder : remainder.left(blank)).toLower();
  remainder = blank < 0 ? QString() : remainder.mid(blank + 1).trimmed();
  blank = remainder.indexOf(u' ');
  command.target = blank < 0 ? remainder : remainder.left(blank);
  command.rest = blank < 0 ? QString() : remainder.mid(blank + 1).trimmed();
  return command;
}

}  // namespace

CamfrogSim::CamfrogSim(QObject* parent) : CamfrogSim(Options{}, parent) {}

// clock_ starts here, so receivedAtMs counts from construction. pause_ is single-shot, so each
// Wait step fires runSteps() once.
CamfrogSim::CamfrogSim(Options options, QObject* parent) : QObject(parent), options_(options) {
  clock_.start();
  connect(&server_, &QTcpServer::newConnection, this, &CamfrogSim::onNewConnection);
  pause_.setSingleShot(true);
  connect(&pause_, &QTimer::timeout, this, &CamfrogSim::runSteps);
}

CamfrogSim::~CamfrogSim() { stop(); }

// A second start() while listening returns true without announcing again; with port 0 the system
// picks the port.
bool CamfrogSim::start(quint16 port) {
  if (server_.isListening()) return true;
  if (!server_.listen(QHostAddress(QHostAddress::LocalHost), port)) return false;
  if (options_.announcePort) {
    zorva::RegistryStore camfrog(zorva::RegistryStore::camfrogKey());
    // serverPort() is the port actually bound, so a port chosen by the system is the one
    // announced.
    camfrog.writeDword(QString(), kPortValue, server_.serverPort());
  }
  return true;
}

void CamfrogSim::stop() {
  // Returning early when not listening keeps a stop() followed by the destructor from touching the
  // registry twice.
  if (!server_.isListening()) return;
  if (options_.announcePort) {
    zorva::RegistryStore camfrog(zorva::RegistryStore::camfrogKey());
    camfrog.deleteKey(QString(), kPortValue);
  }
  closeConnections();
  server_.close();
  // With pause_ stopped, no waiting scenario steps resume after the stop.
  pause_.stop();
}

void CamfrogSim::closeConnections() {
  // Sockets are let go after the current event, since one of them may be the
  // sender of the signal that led here.
  for (auto& connection : connections_) {
    if (connection->socket) {
      // Cutting this object's connections first keeps the disconnected handler, which abort() may
      // trigger, from erasing entries of connections_ while this loop walks it.
      connection->socket->disconnect(this);
      connection->socket->abort();
      connection->socket->deleteLater();
    }
  }
  connections_.clear();
}

int CamfrogSim::openConnections() const {
  int open = 0;
  for (const auto& connection : connections_)
    if (connection->socket && connection->socket->state() == QAbstractSocket::ConnectedState) ++open;
  return open;
}

void CamfrogSim::onNewConnection() {
  // Several connections may be pending on one signal, so all of them are taken in turn.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    ++accepted_;
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    // Each Connection lives on the heap, so `raw` stays valid when connections_ grows; the lambdas
    // find the entry by this pointer.
    Connection* raw = connection.get();
    connections_.push_back(std::move(connection));
    connect(socket, &QTcpSocket::readyRead, this, [this, raw] { onReadyRead(raw); });
    connect(socket, &QTcpSocket::disconnected, this, [this, raw] {
      for (auto it = connections_.begin(); it != connections_.end(); ++it) {
        if (it->get() == raw) {
          if (raw->socket) raw->socket->deleteLater();
          connections_.erase(it);
          break;
        }
      }
    });
    // The greeting goes out before anything is read from the extension.
    socket->write(toByteArray(wire::buildGreeting()));
    emit connectionGreeted();
  }
}

void CamfrogSim::onReadyRead(Connection* connection) {
  if (!connection->socket) return;
  // Bytes are appended to the buffer because a packet can arrive split over several readyRead
  // signals or several packets in one.
  connection->inbound += connection->socket->readAll();
  QByteArray& in = connection->inbound;
  for (;;) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(in.constData());
    const wire::FrameHead head = wire::peekFrame(data, static_cast<std::size_t>(in.size()));
    if (head.state == wire::HeadState::Partial) return;
    if (head.state == wire::HeadState::NoMagic || head.totalLength < wire::kHeadSize ||
        head.totalLength > kLargestPacket) {
      // Resynchronising: for a buffer "xxC6..." the next "C6" is at index 2, so 2 bytes are
      // reported and dropped; with none, the whole buffer goes.
      const qsizetype next = in.indexOf("C6", 1);
      report(QStringLiteral("%1 bytes without a packet head were skipped").arg(next < 0 ? in.size() : next));
      if (next < 0) {
        in.clear();
        return;
      }
      in.remove(0, next);
      continue;
    }
    // A valid head whose packet has not fully arrived waits for more bytes.
    if (head.totalLength > static_cast<std::uint32_t>(in.size())) return;
    // The packet is copied out before removal, since the view passed on must not point into the
    // buffer being changed.
    const QByteArray packet = in.left(head.totalLength);
    in.remove(0, head.totalLength);
    handlePacket(*connection, wire::PacketView(reinterpret_cast<const std::uint8_t*>(packet.constData()),
                                               static_cast<std::size_t>(packet.size())));
    // A handler of the signals sent meanwhile may have closed the connection.
    const bool alive = std::any_of(connections_.begin(), connections_.end(),
                                   [connection](const auto& c) { return c.get() == connection; });
    if (!alive || !connection->socket) return;
  }
}

void CamfrogSim::handlePacket(Connection& connection, const wire::PacketView& packet) {
  // The raw packet is copied for the byte-exact comparisons and the hex dumps in reports.
  const QByteArray bytes(reinterpret_cast<const char*>(packet.bytes().data()), static_cast<qsizetype>(packet.size()));
  switch (packet.typeByte()) {
    case static_cast<std::uint8_t>(wire::MessageType::Identify):
      ++identifies_;
      if (bytes != kExpectedIdentify)
        report(QStringLiteral("Identify is not the expected 43 bytes: %1").arg(QString::fromLatin1(bytes.toHex(' '))));
      // A second Identify is reported, but still counted and the keep-alive clock restarted.
      if (connection.identified) report(QStringLiteral("Identify sent twice on one connection"));
      connection.identified = true;
      // The first keep-alive gap is measured from Identify.
      connection.sinceKeepAlive.start();
      emit identified();
      return;
    case static_cast<std::uint8_t>(wire::MessageType::KeepAlive): {
      ++keepAlives_;
      if (bytes != kExpectedKeepAlive)
        report(QStringLiteral("KeepAlive is not the expected 10 bytes: %1").arg(QString::fromLatin1(bytes.toHex(' '))));
      if (connection.sinceKeepAlive.isValid()) {
        const qint64 gap = connection.sinceKeepAlive.restart();
        keepAliveGaps_.push_back(gap);
        const qint64 expected = options_.keepAliveInterval.count();
        // With the default 3000 ms interval, gaps from 1500 to 6000 ms pass; 1400 or 6100 is
        // reported.
        if (gap < expected / 2 || gap > expected * 2)
          report(QStringLiteral("keep-alive after %1 ms, expected every %2 ms").arg(gap).arg(expected));
      } else {
        // A keep-alive before any Identify only starts the clock; it records no gap.
        connection.sinceKeepAlive.start();
      }
      return;
    }
    case static_cast<std::uint8_t>(wire::MessageType::SendText): {
      const auto fields = packet.sendText();
      // The text and label sizes plus 35 must equal the packet size exactly, so a SendText with
      // extra or missing bytes is rejected and not recorded.
      if (!fields || fields->text.size() + fields->label.size() + 35 != packet.size()) {
        report(QStringLiteral("malformed SendText: %1").arg(QString::fromLatin1(bytes.toHex(' '))));
        return;
      }
      SentText text;
      text.text = QString::fromUtf8(fields->text.data(), static_cast<qsizetype>(fields->text.size()));
      text.visible = fields->visible;
      // The text is decoded as UTF-8 but the label in the local 8-bit code page.
      text.label = QString::fromLocal8Bit(fields->label.data(), static_cast<qsizetype>(fields->label.size()));
      text.receivedAtMs = clock_.elapsed();
      handleSendText(text);
      return;
    }
    default: report(QStringLiteral("unexpected packet of type %1 from the extension").arg(packet.typeByte()));
  }
}

void CamfrogSim::handleSendText(const SentText& text) {
  sent_.append(text);
  if (record_) {
    const QJsonObject line{{QStringLiteral("text"), text.text},
                           {QStringLiteral("visible"), text.visible},
                           {QStringLiteral("label"), text.label},
                           {QStringLiteral("at"), text.receivedAtMs}};
    // One compact JSON object per line; flushing a file lets a reader see each line at once.
    record_->write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    if (auto* file = qobject_cast<QFileDevice*>(record_)) file->flush();
  }
  emit textReceived(text);
  if (text.text.startsWith(u'/')) {
    answerCommand(text.text);
  } else {
    // A room line: the client reports what it said as the user's own line.
    sendPacket(wire::buildTextPacket(wire::MessageType::OwnText, text.text.toLocal8Bit().toStdString()));
  }
}

// A known target is written with the nickname's stored spelling and a non-empty rest becomes a
// reason in parentheses: "/kick bob spam" by "Operator" with user "Bob" present gives "Bob was
// kicked by Operator (spam)", then Bob's departure.
void CamfrogSim::answerCommand(const QString& text) {
  const Command c = splitCommand(text);
  const QString by = ownNickname_;
  const bool known = findUser(c.target) != nullptr;
  const QString target = known ? findUser(c.target)->nickname : c.target;
  const QString reason = c.rest.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(c.rest);
  // Commands that need a present user answer "User not found!" and stop when the target is
  // unknown.
  auto needsUser = [&]() {
    if (known) return true;
    sendServerLine(QStringLiteral("User not found!"));
    return false;
  };

  if (c.word == u"/kick" || c.word == u"/ban" || c.word == u"/banip") {
    if (!needsUser()) return;
    const QString what = c.word == u"/kick" ? QStringLiteral("kicked") : QStringLiteral("banned");
    sendServerLine(QStringLiteral("%1 was %2 by %3%4").arg(target, what, by, reason));
    removeUser(target);
  } else if (c.word == u"/banlist" && c.target.compare(u"add", Qt::CaseInsensitive) == 0) {
    const Command inner = splitCommand(c.rest);  // "nick <nickname> <expiry>"
    const Command who = splitCommand(QStringLiteral("x ") + inner.rest);
    sendServerLine(QStringLiteral("%1 was added to the ban list by %2").arg(who.target, by));
    if (findUser(who.target)) removeUser(findUser(who.target)->nickname);
  } else if (c.word == u"/punish") {
    if (!needsUser()) return;
    changeFlags(target, zorva::wire::user_flag::Punished, 0,
                QStringLiteral("%1 was punished by %2%3").arg(target, by, reason));
  } else if (c.word == u"/unpunish") {
    if (!needsUser()) return;
    changeFlags(target, 0, zorva::wire::user_flag::Punished, QStringLiteral("%1 was unpunished by %2").arg(target, by));
  } else if (c.word == u"/blockmic") {
    if (!needsUser()) return;
    changeFlags(target, zorva::wire::user_flag::AudioBlocked, 0,
                QStringLiteral("%1's microphone was blocked by %2").arg(target, by));
  } else if (c.word == u"/unblockmic") {
    if (!needsUser()) return;
    changeFlags(target, 0, zorva::wire::user_flag::AudioBlocked,
                QStringLiteral("%1's microphone was unblocked by %2").arg(target, by));
  } else if (c.word == u"/msg") {
    // The echo is sent even for an unknown target.
    sendServerLine(QStringLiteral("Private message to %1: \"%2").arg(c.target, c.rest));
    // Now and then the user written to answers (every second message to a present user).
    if (options_.replyToMessages && known && (++messagesToUsers_ % 2) == 1) {
      static const char* const replies[] = {"hi! :) what's up?", "\\bthanks\\b, will do (Y)", "brb, on the phone",
                                            "sure, see www.camfrog.com (L)"};
      sendServerLine(QStringLiteral("Private message from %1: \"%2")
                         .arg(target, QString::fromLatin1(replies[(messagesToUsers_ / 2) % 4])));
    }
  } else if (c.word == u"/ip") {
    if (!needsUser()) return;
    // A stable made-up address per nickname.
    const uint hash = qHash(target.toLower());
    sendServerLine(QStringLiteral("User %1 IP: 10.%2.%3.%4")
                       .arg(target)
                       .arg((hash >> 16) & 0xFF)
                       .arg((hash >> 8) & 0xFF)
                       .arg((hash & 0xFF) | 1));
  } else if (c.word == u"/topic" || c.word == u"/notopic") {
    // mid(7) drops "/topic " from the original text, so "/topic Hello all" gives "Hello all";
    // "/notopic" clears the topic.
    topic_ = c.word == u"/notopic" ? QString() : text.trimmed().mid(7).trimmed();
    sendPacket(wire::buildTopic(local8(topic_)));
    sendServerLine(topic_.isEmpty() ? QStringLiteral("Topic removed by %1").arg(by)
                                    : QStringLiteral("Topic changed by %1").arg(by));
  } else {
    // Any other command is only acknowledged.
    sendServerLine(QStringLiteral("Command %1 done.").arg(c.word));
  }
}

void CamfrogSim::report(const QString& problem) {
  problems_.append(problem);
  emit problemFound(problem);
}

// ---------------------------------------------------------------------------
// Scenarios

bool CamfrogSim::play(const QStringList& lines) {
  // A scenario that fails to parse leaves steps_ and next_ as they were, so a running scenario is
  // not disturbed.
  ParsedScenario parsed = parseScenario(lines);
  scenarioError_ = parsed.error;
  if (!parsed.ok()) return false;
  // Steps still waiting from an earlier scenario run first.
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(next_));
  next_ = 0;
  for (ScenarioStep& step : parsed.steps) steps_.push_back(std::move(step));
  // While a pause runs, the new steps wait for its timeout; otherwise they start at once.
  if (!pause_.isActive()) runSteps();
  return true;
}

bool CamfrogSim::playText(const QString& text) { return play(text.split(u'\n')); }

bool CamfrogSim::playFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    scenarioError_ = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  // The file is read as UTF-8, in text mode, and then split on '\n'.
  return playText(QString::fromUtf8(file.readAll()));
}

void CamfrogSim::runSteps() {
  while (next_ < steps_.size()) {
    // The step is copied because a handler of a signal emitted while it runs may call play(),
    // which changes steps_.
    const ScenarioStep step = steps_[next_++];
    if (step.kind == ScenarioStep::Kind::Wait) {
      // The wait is scaled: 500 with pauseScale 0.1 starts a 50 ms pause, after which runSteps()
      // continues from next_.
      pause_.start(static_cast<int>(step.number * options_.pauseScale));
      return;
    }
    runStep(step);
  }
  // The queue empties only once every step ran, so a trailing Wait delays scenarioFinished until
  // its pause ends.
  steps_.clear();
  next_ = 0;
  emit scenarioFinished();
}

void CamfrogSim::runStep(const ScenarioStep& step) {
  using Kind = ScenarioStep::Kind;
  switch (step.kind) {
    case Kind::Own:
      // Only when the number is 2 is the nickname taken as the own nickname and sent; otherwise an
      // empty name goes out.
      if (step.number == 2) ownNickname_ = step.nickname;
      sendPacket(wire::buildOwnState(static_cast<std::uint8_t>(step.number), static_cast<std::uint8_t>(step.second),
                                     local8(step.number == 2 ? step.nickname : QString())));
      break;
    case Kind::Enter:
      room_ = step.text;
      sendPacket(wire::buildTextPacket(wire::MessageType::RoomEnter, local8(step.text)));
      break;
    case Kind::Leave:
      // Leaving forgets the room, its topic, speaker and users before the packet goes out.
      room_.clear();
      topic_.clear();
      speaker_.clear();
      users_.clear();
      sendPacket(wire::buildRoomLeave());
      break;
    case Kind::Users:
      // Users join or are updated in the simulated room, then all of them go out in one packet.
      for (const SimUser& user : step.users) addOrUpdate(user);
      sendUsers(step.users);
      break;
    case Kind::Quit: removeUser(step.nickname); break;
    case Kind::Say: {
      const std::string nick = local8(step.nickname);
      sendPacket(wire::buildRoomText(nick, local8(step.text)));
      break;
    }
    case Kind::Burst: {
      // All lines in one write, as a busy room after a reconnect or a flood delivers them.
      const std::string nick = local8(step.nickname);
      QByteArray bytes;
      // With number 3 and text "hi" the lines are "hi 1", "hi 2" and "hi 3".
      for (int i = 1; i <= step.number; ++i)
        bytes += toByteArray(wire::buildRoomText(nick, local8(step.text + QStringLiteral(" %1").arg(i))));
      sendRaw(bytes);
      emit burstSent(step.number);
      break;
    }
    case Kind::Churn:
      // Joins, departures and lines mixed in one write, as a busy room delivers them.
      sendRaw(churn(step.number, step.nickname, step.text));
      emit churnSent(step.number);
      break;
    case Kind::Me: sendPacket(wire::buildTextPacket(wire::MessageType::OwnText, local8(step.text))); break;
    case Kind::Server: sendServerLine(step.text); break;
    case Kind::PrivateFrom:
      sendServerLine(QStringLiteral("Private message from %1: \"%2").arg(step.nickname, step.text));
      break;
    case Kind::GlobalFrom:
      sendServerLine(QStringLiteral("Private message from %1: \"%2")
                         .arg(step.nickname, globalMessageText(step.groups, step.text)));
      break;
    case Kind::Speaker:
      speaker_ = step.nickname;
      sendPacket(wire::buildTextPacket(wire::MessageType::Speaker, local8(step.nickname)));
      break;
    case Kind::Release:
      speaker_.clear();
      sendPacket(wire::buildSpeakerNobody());
      break;
    case Kind::Topic:
      topic_ = step.text;
      sendPacket(wire::buildTopic(local8(step.text)));
      break;
    case Kind::TopicUnchanged: sendPacket(wire::buildTopicUnchanged()); break;
    case Kind::MenuOpen:
    case Kind::MenuCommand:
      sendPacket(wire::buildUserMenu(
          step.kind == Kind::MenuOpen ? wire::MessageType::UserMenuOpen : wire::MessageType::UserMenuCommand,
          local8(step.nickname), static_cast<std::uint8_t>(step.number), step.second));
      break;
    case Kind::Raw: sendRaw(step.raw); break;
    // Wait steps are handled by runSteps() before runStep() is called.
    case Kind::Wait: break;
  }
}

// ---------------------------------------------------------------------------
// The room

void CamfrogSim::sendRaw(const QByteArray& bytes) {
  // With no connected socket the bytes are dropped.
  for (auto& connection : connections_)
    if (connection->socket && connection->socket->state() == QAbstractSocket::ConnectedState)
      connection->socket->write(bytes);
}

void CamfrogSim::sendPacket(const wire::Bytes& packet) { sendRaw(toByteArray(packet)); }

void CamfrogSim::sendServerLine(const QString& line) {
  sendPacket(wire::buildTextPacket(wire::MessageType::ServerOutput, local8(line)));
}

void CamfrogSim::sendUsers(const std::vector<SimUser>& users) {
  QByteArray bytes;
  sendUsersTo(bytes, users);
  sendRaw(bytes);
}

void CamfrogSim::sendUsersTo(QByteArray& bytes, const std::vector<SimUser>& users) {
  // The nicknames are converted to the local code page up front, into a vector kept until the
  // packet is built.
  std::vector<std::string> nicks;
  nicks.reserve(users.size());
  for (const SimUser& user : users) nicks.push_back(local8(user.nickname));
  std::vector<wire::UserRecord> records;
  records.reserve(users.size());
  for (std::size_t i = 0; i < users.size(); ++i)
    records.push_back({nicks[i], static_cast<std::uint16_t>(users[i].flags), static_cast<std::uint8_t>(users[i].age),
                       static_cast<std::uint16_t>(users[i].giftPoints)});
  bytes += toByteArray(wire::buildUsersPresent(records));
}

// The pointer points into users_ and must not be kept past a change to it.
const SimUser* CamfrogSim::findUser(const QString& nickname) const {
  for (const SimUser& user : users_)
    if (sameNick(user.nickname, nickname)) return &user;
  return nullptr;
}

SimUser* CamfrogSim::findUserMutable(const QString& nickname) {
  for (SimUser& user : users_)
    if (sameNick(user.nickname, nickname)) return &user;
  return nullptr;
}

void CamfrogSim::addOrUpdate(const SimUser& user) {
  // A known nickname has its whole record replaced in place, keeping its position, so it keeps its
  // seniority for churn.
  if (SimUser* known = findUserMutable(user.nickname)) {
    *known = user;
    return;
  }
  users_.push_back(user);
}

void CamfrogSim::removeUser(const QString& nickname) { sendRaw(departure(nickname)); }

QByteArray CamfrogSim::departure(const QString& nickname) {
  QByteArray bytes;
  for (auto it = users_.begin(); it != users_.end(); ++it) {
    if (sameNick(it->nickname, nickname)) {
      // The nickname is copied before erase() invalidates the iterator.
      const QString gone = it->nickname;
      users_.erase(it);
      // When the leaving user held the microphone, the release comes before the departure in the
      // returned bytes.
      if (sameNick(speaker_, gone)) {
        speaker_.clear();
        bytes += toByteArray(wire::buildSpeakerNobody());
      }
      return bytes + toByteArray(wire::buildUserGone(local8(gone)));
    }
  }
  // The client reports a departure it does not know of, too.
  return toByteArray(wire::buildUserGone(local8(nickname)));
}

// For 8 packets: join guest1, leave, join guest2, line " 1", leave, join, leave, line " 2"; line
// packets do not flip joinNext.
QByteArray CamfrogSim::churn(int packets, const QString& nickname, const QString& text) {
  const std::string nick = local8(nickname);
  QByteArray bytes;
  int lines = 0;
  bool joinNext = true;
  for (int i = 1; i <= packets; ++i) {
    if (i % 4 == 0) {
      bytes += toByteArray(wire::buildRoomText(nick, local8(text + QStringLiteral(" %1").arg(++lines))));
      continue;
    }
    if (joinNext) {
      SimUser guest;
      guest.nickname = QStringLiteral("guest%1").arg(++guests_);
      guest.age = 25;
      addOrUpdate(guest);
      sendUsersTo(bytes, {guest});
    } else {
      // The user present longest leaves; the speaker of the lines and the own
      // user stay. A guest joined just before, so someone is there to leave.
      const auto leaver = std::find_if(users_.begin(), users_.end(), [&](const SimUser& user) {
        return !sameNick(user.nickname, nickname) && !sameNick(user.nickname, ownNickname_);
      });
      // departure() erases the entry `leaver` points at, so the nickname is copied first.
      if (leaver != users_.end()) bytes += departure(QString(leaver->nickname));  // a copy: the entry goes
    }
    joinNext = !joinNext;
  }
  return bytes;
}

void CamfrogSim::changeFlags(const QString& nickname, int set, int clear, const QString& line) {
  SimUser* user = findUserMutable(nickname);
  // An unknown nickname changes nothing and sends nothing; callers check through needsUser first.
  if (!user) return;
  // Set bits go in before cleared ones come out: flags 0b101 with set 0b010 and clear 0b001 become
  // 0b110.
  user->flags = (user->flags | set) & ~clear;
  sendServerLine(line);
  // The whole updated record goes out as a user-list packet, so the client sees the new flags.
  sendUsers({*user});
}

// ---------------------------------------------------------------------------

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  // A condition already true returns at once without running the loop.
  if (done()) return true;
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    // The condition is polled every 2 ms; the loop quits when it holds or the timeout has passed.
    if (done() || clock.elapsed() > timeout.count()) loop.quit();
  });
  poll.start();
  loop.exec();
  // The condition is checked once more, so one that came true at the last moment still counts.
  return done();
}

}  // namespace camfrog_sim
