#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

namespace zorva {

class Prompts;

// One form field of a post.
struct TWebPostItem {
  QString Name;
  QString Value;
};

// The body of a form post: Name "=" Value for each item, joined with "&", in
// list order; every blank of a value becomes "+" and nothing else is escaped.
QByteArray formBody(const QList<TWebPostItem>& items);

// The HTTP form-post client of the web services. post() sends "POST" to
// Server + "/" + Action with the user agent Agent and the single header
// "Content-Type: application/x-www-form-urlencoded", then reads the reply
// body into Response. While it waits, the event loop keeps running, so the
// windows stay responsive; one post at a time: a post() while another still
// waits is refused (false, logged, no error box).
//
// Server is a base address with scheme and optional port
// ("http://127.0.0.1:8080"); a Port other than 0 replaces its port. TimeOut
// (milliseconds, when above 0) bounds each wait for the connection, for the
// request to leave and for the next part of the reply.
//
// A post succeeds only when the request was sent and the whole body read.
// Any failure is logged and reported to OnError when one is set, otherwise
// shown as an error box through the prompts with the network's description.
class TWebPost : public QObject {
  Q_OBJECT
 public:
  using ErrorHandler = std::function<void(TWebPost& sender, const QString& errorStr, int errorCode)>;

  explicit TWebPost(Prompts* errorBox, QObject* parent = nullptr);
  ~TWebPost() override;

  QString Agent = QStringLiteral("Zorva6");
  QString Server;
  int Port = 0;
  QString Action;
  int TimeOut = 5000;
  QList<TWebPostItem> Items;
  bool WaitResponse = true;
  ErrorHandler OnError;
  // The reply body of the last successful post (as UTF-8 text).
  QString Response;

  bool post();
  // True while a post waits for its reply.
  bool busy() const { return busy_; }
  // The address a post goes to.
  QUrl url() const;

 private:
  void fail(const QString& description, int code);

  Prompts* errorBox_;
  QNetworkAccessManager* network_ = nullptr;  // made at the first post
  bool busy_ = false;
};

}  // namespace zorva
