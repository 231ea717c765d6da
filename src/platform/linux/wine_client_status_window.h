#pragma once

#include <QProcess>
#include <QString>
#include <functional>

#include "platform/client_status_window.h"

namespace zorva::platform {

// The Camfrog client's main window when the client runs under Wine. A Linux
// process cannot send a Wine window messages, so a small Windows program
// (zorva-client-status.exe) relays them: it runs with Wine in the client's
// prefix, started at the first request and kept for the next ones (started
// again when the prefix changes), and answers one line per request.
class WineClientStatusWindow : public ClientStatusWindow {
 public:
  // `relay` is the Windows program; `prefix` gives the Wine prefix the
  // client was found in at the moment of a request, empty when it was not
  // found in one (then no window is looked for).
  WineClientStatusWindow(QString relay, std::function<QString()> prefix);
  ~WineClientStatusWindow() override;

  // Nothing when the client was not found in a Wine prefix, when Wine or the
  // relay is missing (said once in the log), when the relay does not answer,
  // or when no client window is open.
  std::optional<Handle> find() override;
  // 0 when the relay does not answer.
  qintptr send(Handle window, quint32 message, qintptr first, qintptr second) override;
  // Wine or the relay, when the last find() needed them and they were missing.
  Missing missing() const override { return missing_; }

 private:
  bool startRelay(const QString& prefix);
  void stopRelay();
  // Writes one request line and reads the answer line; nothing on a timeout
  // or when the relay ended.
  std::optional<QByteArray> ask(const QByteArray& request, int timeoutMs);

  QString relay_;
  std::function<QString()> prefix_;
  QString relayPrefix_;  // the prefix the running relay was started with
  QProcess process_;
  Missing missing_ = Missing::Nothing;
};

}  // namespace zorva::platform
