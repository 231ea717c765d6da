#include "platform/linux/local_instance_channel.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>

namespace zorva::platform {

namespace {
constexpr int kTimeoutMs = 5000;
// A second start waits for the running instance to process its parameters,
// which may run a script (stopped after its own time limit).
constexpr int kAnswerTimeoutMs = 5 * 60 * 1000;
constexpr qsizetype kHeader = 8;
// A block larger than this is not a command line.
constexpr quint32 kMaxBlock = 1u << 20;

QByteArray littleEndian32(quint32 value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}
}  // namespace

LocalInstanceChannel::LocalInstanceChannel(QString socketPath, QObject* parent)
    : QObject(parent), path_(std::move(socketPath)) {}

LocalInstanceChannel::~LocalInstanceChannel() = default;

QString LocalInstanceChannel::defaultSocketPath() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime + QStringLiteral("/zorva.window");
  return QDir::tempPath() + QStringLiteral("/zorva-%1.window").arg(::getuid());
}

bool LocalInstanceChannel::listen() {
  if (server_) return true;
  if (QFileInfo::exists(path_)) {
    // A socket file left behind by an instance that ended without cleaning up
    // answers no connection; only then is it safe to take its place. (Reaching
    // a live instance here counts as asking it to come to the front, which is
    // what a second start does anyway.)
    QLocalSocket probe;
    probe.connectToServer(path_);
    if (probe.waitForConnected(kTimeoutMs)) {
      probe.disconnectFromServer();
      return false;
    }
    QLocalServer::removeServer(path_);
  }
  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path_)) return false;
  connect(server.get(), &QLocalServer::newConnection, this, &LocalInstanceChannel::onNewConnection);
  server_ = std::move(server);
  return true;
}

void LocalInstanceChannel::setHandlers(DataHandler onData, ActivateHandler onActivate) {
  onData_ = std::move(onData);
  onActivate_ = std::move(onActivate);
}

void LocalInstanceChannel::onNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    socket->setParent(this);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
      // A block that arrived together with the close is still served; a
      // connection that brought nothing at all asks to come to the front.
      const bool broughtNothing = !socket->property("received").toBool() && socket->bytesAvailable() == 0;
      if (!socket->property("served").toBool()) serve(socket);
      if (broughtNothing && onActivate_) onActivate_();
      socket->deleteLater();
    });
  }
}

void LocalInstanceChannel::serve(QLocalSocket* rawSocket) {
  // The handler may open a nested event loop (a script, a message box), during
  // which the peer can go away and the socket be deleted.
  QPointer<QLocalSocket> socket(rawSocket);
  if (socket->bytesAvailable() > 0) socket->setProperty("received", true);
  if (socket->property("served").toBool() || socket->bytesAvailable() < kHeader) return;
  const QByteArray head = socket->peek(kHeader);
  const quint32 id = qFromLittleEndian<quint32>(head.constData());
  const quint32 length = qFromLittleEndian<quint32>(head.constData() + 4);
  if (length > kMaxBlock) {
    socket->setProperty("served", true);
    socket->abort();
    return;
  }
  if (socket->bytesAvailable() < kHeader + length) return;
  socket->setProperty("served", true);
  socket->read(kHeader);
  const QByteArray data = socket->read(length);
  const qint32 answer = onData_ ? onData_(id, data) : 0;
  if (socket && socket->state() == QLocalSocket::ConnectedState) {
    socket->write(littleEndian32(quint32(answer)));
    socket->flush();
    socket->disconnectFromServer();
  }
}

bool LocalInstanceChannel::activate() {
  QLocalSocket socket;
  socket.connectToServer(path_);
  if (!socket.waitForConnected(kTimeoutMs)) return false;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kTimeoutMs);
  return true;
}

std::optional<qint32> LocalInstanceChannel::sendData(quint32 id, const QByteArray& data) {
  QLocalSocket socket;
  socket.connectToServer(path_);
  if (!socket.waitForConnected(kTimeoutMs)) return std::nullopt;
  socket.write(littleEndian32(id) + littleEndian32(quint32(data.size())) + data);
  if (!socket.waitForBytesWritten(kTimeoutMs)) return std::nullopt;
  QByteArray answer;
  while (answer.size() < 4) {
    if (!socket.waitForReadyRead(kAnswerTimeoutMs)) break;
    answer += socket.readAll();
  }
  socket.abort();
  if (answer.size() < 4) return std::nullopt;
  return qint32(qFromLittleEndian<quint32>(answer.constData()));
}

}  // namespace zorva::platform
