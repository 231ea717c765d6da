/*
 * Builds and sends form posts and, unless WaitResponse is false, blocks the caller in a nested
 * event loop until the reply ends or stalls. url() joins Server, Action and Port, and every
 * failure goes through fail(), which logs it and then prefers the OnError callback over the error
 * box. busy_ is set only during the nested wait, and post() checks it to refuse a second post.
 */
#include "web/web_post.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "shared/prompts.h"
#include "translation/catalogs.h"
#include "web/web_log.h"

// Only warnings and above of the web category are on by default.
Q_LOGGING_CATEGORY(lcWeb, "zorva.web", QtWarningMsg)

namespace zorva {

QByteArray formBody(const QList<TWebPostItem>& items) {
  QStringList fields;
  // For Name "ver" and Value "6 3 beta" the field is "ver=6+3+beta".
  for (const TWebPostItem& item : items) fields.append(item.Name + u'=' + QString(item.Value).replace(u' ', u'+'));
  return fields.join(u'&').toUtf8();
}

TWebPost::TWebPost(Prompts* errorBox, QObject* parent)
    : QObject(parent), errorBox_(errorBox) {}

TWebPost::~TWebPost() = default;

QUrl TWebPost::url() const {
  QUrl address(Server + u'/' + Action);
  // Port 0 keeps whatever port Server carries; any other value overrides it.
  if (Port != 0) address.setPort(Port);
  return address;
}

void TWebPost::fail(const QString& description, int code) {
  qCWarning(lcWeb).noquote() << "post to" << url().toString() << "failed:" << description;
  if (OnError) {
    OnError(*this, description, code);
  } else if (errorBox_) {
    errorBox_->showError(description, false);
  }
}

bool TWebPost::post() {
  if (busy_) {
    qCWarning(lcWeb).noquote() << "post to" << url().toString() << "refused: another is still waiting for its reply";
    return false;
  }
  Response.clear();
  const QUrl address = url();
  // An empty Server, an address that does not parse, or any scheme but http or https fails before
  // any network object is made.
  if (Server.isEmpty() || !address.isValid() || (address.scheme() != u"http" && address.scheme() != u"https")) {
    fail(_("The URL is invalid."), QNetworkReply::ProtocolUnknownError);
    return false;
  }
  QNetworkRequest request(address);
  request.setHeader(QNetworkRequest::UserAgentHeader, Agent);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
  // The network machinery is made at the first post, not with the program.
  if (!network_) network_ = new QNetworkAccessManager(this);
  QPointer<QNetworkReply> reply = network_->post(request, formBody(Items));
  // Without waiting, the reply deletes itself when it finishes, Response stays empty and no error
  // is ever reported.
  if (!WaitResponse) {
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return true;
  }

  // Set before the nested loop, so a post() reached from an event handled inside that loop is
  // refused.
  busy_ = true;
  QByteArray body;
  bool timedOut = false;
  QEventLoop loop;
  QTimer quiet;  // no progress for TimeOut ms ends the wait
  quiet.setSingleShot(true);
  quiet.setTimerType(Qt::PreciseTimer);
  // The timer fires only after TimeOut ms without any signal. Aborting then makes the reply
  // finish, which ends the loop.
  connect(&quiet, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    if (reply) reply->abort();
  });
  // Every progress or data signal restarts the single-shot timer, so TimeOut bounds each silent
  // gap rather than the whole post. With a TimeOut of 0 or below the timer never starts, and the
  // wait has no bound.
  auto progress = [&] {
    if (TimeOut > 0) quiet.start(TimeOut);
  };
  connect(reply, &QNetworkReply::uploadProgress, &loop, progress);
  connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
  connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    // In chunks of up to 4096 bytes; the event loop runs between them.
    while (reply && reply->bytesAvailable() > 0) body += reply->read(4096);
    progress();
  });
  connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Starts the first wait, for the connection, before the loop is entered.
  progress();
  // A reply that has already finished would not emit finished again, so the loop is skipped.
  if (!reply->isFinished()) loop.exec();
  quiet.stop();
  busy_ = false;

  // Picks up data that arrived after the last readyRead. After a timeout the partial body is
  // discarded.
  if (!timedOut && reply->isOpen()) body += reply->readAll();
  const QNetworkReply::NetworkError error = reply->error();
  const QString description = reply->errorString();
  // The error and its text are read before the reply is queued for deletion.
  reply->deleteLater();
  if (timedOut) {
    fail(_("The operation timed out"), QNetworkReply::TimeoutError);
    return false;
  }
  if (error != QNetworkReply::NoError) {
    fail(description, error);
    return false;
  }
  // Response was cleared at the start and is set only here, so it stays empty after any failed
  // post.
  Response = QString::fromUtf8(body);
  return true;
}

}  // namespace zorva
