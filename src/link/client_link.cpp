#include "link/client_link.h"

#include <QHostAddress>

#include "link/link_log.h"
#include "link/own_status_request.h"
#include "link/packet_handler.h"

namespace zorva {

namespace {

QByteArray toByteArray(const wire::Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

ClientLink::ClientLink(platform::ClientStatusWindow& statusWindow, const SettingsStore& settings, LinkTimings timings,
                       QObject* parent)
    : QObject(parent), statusWindow_(statusWindow), commPorts_(settings) {
  reconnectTimer_.setInterval(timings.reconnect);
  drainTimer_.setInterval(timings.drain);
  keepAliveTimer_.setInterval(timings.keepAlive);
  connect(&reconnectTimer_, &QTimer::timeout, this, &ClientLink::connectLink);
  connect(&drainTimer_, &QTimer::timeout, this, &ClientLink::pump);
  connect(&keepAliveTimer_, &QTimer::timeout, this, [this] { sendPacket(wire::buildKeepAlive()); });

  connect(&socket_, &QTcpSocket::readyRead, this, &ClientLink::onReadyRead);
  connect(&socket_, &QTcpSocket::connected, this, [this] { emit openChanged(true); });
  connect(&socket_, &QTcpSocket::disconnected, this, [this] { emit openChanged(false); });
  // Socket errors change nothing: the reconnect timer is the only recovery.
  connect(&socket_, &QAbstractSocket::errorOccurred, this,
          [this] { qCInfo(lcLink) << "socket:" << socket_.errorString(); });
}

ClientLink::~ClientLink() {
  socket_.blockSignals(true);
  socket_.abort();
}

void ClientLink::start() {
  connectLink();
  reconnectTimer_.start();
  drainTimer_.start();
}

void ClientLink::connectLink() {
  const std::optional<quint16> port = commPorts_.find();
  if (port) {
    waiting_ = false;
    if (socket_.state() == QAbstractSocket::UnconnectedState) {
      buffer_.clear();
      port_ = *port;
      socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), port_);
    }
    updateState();
    return;
  }
  waiting_ = true;
  if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.abort();
  updateState();
  emit clientMissing();
}

void ClientLink::sendPacket(const QByteArray& packet) {
  if (socket_.state() != QAbstractSocket::ConnectedState) {
    qCWarning(lcLink) << "a packet of" << packet.size() << "bytes was dropped: the link to the client is down";
    return;  // lost; the user sees nothing
  }
  socket_.write(packet);
  // Hand the bytes to the system at once instead of leaving them in the
  // socket's buffer until the event loop runs again: a pause between commands
  // blocks the thread, and commands written before it must reach the client
  // before it starts, or they arrive in one burst after it.
  socket_.flush();
}

void ClientLink::sendPacket(const wire::Bytes& packet) { sendPacket(toByteArray(packet)); }

void ClientLink::requestOwnStatus(int status) { zorva::requestOwnStatus(statusWindow_, status); }

void ClientLink::onReadyRead() { pump(); }

void ClientLink::pump() {
  if (cutting_) return;  // a pass further out reads on once its packet is handled
  const std::uint64_t before = handedOver_;
  for (;;) {
    const std::size_t before = buffer_.fillCount();
    readAvailable();
    const bool read = buffer_.fillCount() != before;
    cutPackets();
    // Reading stops when the socket is worked off, or when the buffer could
    // take nothing more (the cutter then always makes room, so this is a guard).
    if (!read || socket_.bytesAvailable() <= 0) break;
  }
  if (handedOver_ != before) emit packetsHandled();
}

void ClientLink::readAvailable() {
  if (socket_.bytesAvailable() <= 0) return;
  const std::span<std::uint8_t> space = buffer_.freeSpace();
  if (space.empty()) return;
  const qint64 got = socket_.read(reinterpret_cast<char*>(space.data()), static_cast<qint64>(space.size()));
  if (got > 0) buffer_.commit(static_cast<std::size_t>(got));
}

void ClientLink::cutPackets() {
  if (cutting_) return;
  cutting_ = true;
  while (cutOnePacket()) {
  }
  cutting_ = false;
}

bool ClientLink::cutOnePacket() {
  wire::PacketView packet;
  switch (buffer_.cutOne(packet)) {
    case wire::ReceiveBuffer::Cut::NeedMore: return false;
    case wire::ReceiveBuffer::Cut::Skipped:
      qCWarning(lcLink) << "bytes without a valid packet head were skipped";
      return true;
    case wire::ReceiveBuffer::Cut::Overflow:
      // The packet can never fit: drop the connection; the reconnect timer
      // opens a fresh one.
      qCWarning(lcLink) << "a packet larger than the receive buffer: the connection is dropped";
      socket_.abort();
      return false;
    case wire::ReceiveBuffer::Cut::Packet: break;
  }
  // The packet is consumed already, so nothing the handler sets off can hand
  // the same bytes over again; no read happens until the pass ends.
  if (packet.type() == wire::MessageType::Greeting) answerGreeting();
  ++handedOver_;
  if (handler_) handler_->dispatchPacket(packet);
  return true;
}

void ClientLink::answerGreeting() {
  // The client speaks first; its Greeting is answered once per run. The
  // keep-alive timer, once running, never stops and marks the link identified.
  if (keepAliveTimer_.isActive()) return;
  sendPacket(wire::buildIdentify());
  keepAliveTimer_.start();
  updateState();
}

void ClientLink::updateState() {
  const State now = waiting_                     ? State::WaitingForClient
                    : keepAliveTimer_.isActive() ? State::Identified
                                                 : State::SocketOpen;
  if (now == state_) return;
  state_ = now;
  emit stateChanged(now);
}

}  // namespace zorva
