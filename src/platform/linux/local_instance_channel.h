#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "platform/instance_channel.h"

class QLocalServer;
class QLocalSocket;

namespace zorva::platform {

// The channel between instances as a local socket that only the same user can
// reach. Its place is $XDG_RUNTIME_DIR/zorva.window, or a per-user name in the
// temporary folder when that is not set.
//
// On the wire, a connection that closes without sending anything asks the
// running instance to come to the front. A data block travels the way a window
// copy-data message carries it: the 4-byte identifier, the 4-byte length and the
// bytes (little-endian numbers); the answer is one 4-byte little-endian number.
class LocalInstanceChannel : public QObject, public InstanceChannel {
  Q_OBJECT
 public:
  explicit LocalInstanceChannel(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
  ~LocalInstanceChannel() override;

  static QString defaultSocketPath();

  bool listen() override;
  void setHandlers(DataHandler onData, ActivateHandler onActivate) override;
  bool activate() override;
  std::optional<qint32> sendData(quint32 id, const QByteArray& data) override;

 private:
  void onNewConnection();
  void serve(QLocalSocket* socket);

  QString path_;
  std::unique_ptr<QLocalServer> server_;
  DataHandler onData_;
  ActivateHandler onActivate_;
};

}  // namespace zorva::platform
