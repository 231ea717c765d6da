#include "platform/linux/wine_client_status_window.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace zorva::platform {

namespace {
Q_LOGGING_CATEGORY(lcClientStatus, "zorva.wine", QtWarningMsg)

// Wine may first have to start its server and update the prefix.
constexpr int kFirstAnswerMs = 30000;
constexpr int kAnswerMs = 5000;
}  // namespace

WineClientStatusWindow::WineClientStatusWindow(QString relay, std::function<QString()> prefix)
    : relay_(std::move(relay)), prefix_(std::move(prefix)) {}

WineClientStatusWindow::~WineClientStatusWindow() { stopRelay(); }

bool WineClientStatusWindow::startRelay(const QString& prefix) {
  if (process_.state() == QProcess::Running && prefix == relayPrefix_) return true;
  stopRelay();
  const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
  const Missing missing = wine.isEmpty()                ? Missing::Wine
                          : !QFileInfo(relay_).isFile() ? Missing::Helper
                                                        : Missing::Nothing;
  if (missing != Missing::Nothing) {
    if (missing_ != missing)
      qCWarning(lcClientStatus) << "the own status of a client under Wine cannot be changed:"
                                << (missing == Missing::Wine ? QStringLiteral("Wine is not installed")
                                                             : QStringLiteral("the helper is missing: ") + relay_);
    missing_ = missing;
    return false;
  }
  missing_ = Missing::Nothing;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("WINEPREFIX"), prefix);
  environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.setStandardErrorFile(QProcess::nullDevice());
  process_.start(wine, {relay_});
  if (!process_.waitForStarted(kAnswerMs)) {
    qCWarning(lcClientStatus) << "Wine did not start the own-status helper:" << process_.errorString();
    return false;
  }
  relayPrefix_ = prefix;
  return true;
}

void WineClientStatusWindow::stopRelay() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.closeWriteChannel();  // the relay ends at the end of its input
  if (!process_.waitForFinished(kAnswerMs)) process_.kill();
  process_.waitForFinished(kAnswerMs);
}

std::optional<QByteArray> WineClientStatusWindow::ask(const QByteArray& request, int timeoutMs) {
  process_.write(request + '\n');
  while (!process_.canReadLine()) {
    if (process_.state() != QProcess::Running || !process_.waitForReadyRead(timeoutMs)) {
      qCWarning(lcClientStatus) << "the own-status helper gave no answer to" << request;
      stopRelay();
      return std::nullopt;
    }
  }
  return process_.readLine().trimmed();
}

std::optional<ClientStatusWindow::Handle> WineClientStatusWindow::find() {
  // No client found in a Wine prefix: there is no Wine window to look for.
  const QString prefix = prefix_ ? prefix_() : QString();
  if (prefix.isEmpty()) {
    missing_ = Missing::Nothing;
    return std::nullopt;
  }
  const bool fresh = process_.state() != QProcess::Running || prefix != relayPrefix_;
  if (!startRelay(prefix)) return std::nullopt;
  const std::optional<QByteArray> answer = ask("find", fresh ? kFirstAnswerMs : kAnswerMs);
  bool number = false;
  const Handle window = answer ? answer->toULongLong(&number) : 0;
  if (!number || window == 0) return std::nullopt;
  return window;
}

qintptr WineClientStatusWindow::send(Handle window, quint32 message, qintptr first, qintptr second) {
  if (process_.state() != QProcess::Running) return 0;
  const std::optional<QByteArray> answer =
      ask(QByteArrayLiteral("send ") + QByteArray::number(window) + ' ' + QByteArray::number(message) + ' ' +
              QByteArray::number(qlonglong(first)) + ' ' + QByteArray::number(qlonglong(second)),
          kAnswerMs);
  return answer ? qintptr(answer->toLongLong()) : 0;
}

}  // namespace zorva::platform
