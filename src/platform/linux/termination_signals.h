#pragma once

#include <QObject>

class QSocketNotifier;

namespace zorva::platform {

// Turns SIGTERM, SIGINT and SIGHUP (a plain `kill`, Ctrl+C, the terminal or
// the desktop session going away) into a signal on the event loop, so the
// program can end the way its own Exit does instead of dying on the spot.
// One instance per process; the handlers stay in place until it is destroyed.
class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  void received(int signalNumber);

 private:
  void readPending();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zorva::platform
