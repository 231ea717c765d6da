/*
 * Keeps a TCP link to the chat client on the local port it publishes in the registry, and cuts the
 * byte stream into framed packets for the packet handler. Three timers drive it. The reconnect
 * timer rereads the port and reconnects. The drain timer and readyRead both pump the socket into a
 * fixed receive buffer. After the client's first Greeting, an Identify reply starts the keep-alive
 * timer. The link state is derived from the waiting flag and the keep-alive timer and signalled
 * only when it changes.
 */
#include "core/client_link.h"

#include <QHostAddress>
#include <cstring>

#include "core/own_status_request.h"
#include "core/packet_handler.h"
#include "settings/registry_store.h"

namespace zorva {

namespace {

QByteArray toByteArray(const wire::Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

ClientLink::ClientLink(platform::ClientStatusWindow& statusWindow, LinkTimings timings, QObject* parent)
    : QObject(parent), statusWindow_(statusWindow), buffer_(new std::uint8_t[kReceiveBufferSize]()) {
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
}

ClientLink::~ClientLink() {
  // Signals are blocked first so the abort reaches no slots while the object is being destroyed.
  socket_.blockSignals(true);
  socket_.abort();
}

std::optional<quint16> ClientLink::readCommPort() {
  const RegistryStore camfrog(RegistryStore::camfrogKey());
  const std::optional<QString> text = camfrog.readValue(QString(), QStringLiteral("CurrentCommPort"));
  // Only 1 to 10 decimal digits are accepted, with no sign or blanks; ten digits fit in 64 bits,
  // so the range check below cannot be beaten by overflow. Example: "0" and "70000" are refused,
  // "6000" gives 6000.
  if (!text || text->isEmpty() || text->size() > 10) return std::nullopt;
  quint64 value = 0;
  for (const QChar c : *text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<quint64>(c.unicode() - u'0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<quint16>(value);
}

void ClientLink::start() {
  // Connects at once instead of waiting for the first reconnect tick.
  connectLink();
  reconnectTimer_.start();
  drainTimer_.start();
}

void ClientLink::connectLink() {
  const std::optional<quint16> port = readCommPort();
  if (port) {
    waiting_ = false;
    // A socket that is already connecting or connected is left alone, so a changed port only takes
    // effect after the link drops.
    if (socket_.state() == QAbstractSocket::UnconnectedState) {
      // Bytes left from the earlier connection are discarded, so the new stream never joins a
      // partial old packet.
      start_ = end_ = 0;
      port_ = *port;
      socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), port_);
    }
    updateState();
    return;
  }
  waiting_ = true;
  // Without a port the link is torn down, and clientMissing fires on every reconnect tick while
  // the port stays absent.
  if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.abort();
  updateState();
  emit clientMissing();
}

void ClientLink::sendPacket(const QByteArray& packet) {
  if (socket_.state() != QAbstractSocket::ConnectedState) return;  // lost without a message
  socket_.write(packet);
}

void ClientLink::sendPacket(const wire::Bytes& packet) { sendPacket(toByteArray(packet)); }

// Goes through the client's status window, not through the socket.
void ClientLink::requestOwnStatus(int status) { zorva::requestOwnStatus(statusWindow_, status); }

void ClientLink::onReadyRead() {
  pump();
  emit readHandled();
}

void ClientLink::pump() {
  if (cutting_) return;  // a pass further out reads on once its packet is handled
  for (;;) {
    const std::size_t before = fillCount();
    const std::size_t startBefore = start_;
    readAvailable();
    cutPackets();
    // Stops when a round neither read nor consumed anything, such as a buffer filled by one
    // incomplete packet, so a stalled buffer cannot loop forever.
    const bool progress = fillCount() != before || start_ != startBefore;
    if (!progress || socket_.bytesAvailable() <= 0) break;
  }
}

void ClientLink::compact() {
  if (start_ == 0) return;
  // Example: start_ 100 and end_ 160 move 60 bytes to the front, leaving start_ 0 and end_ 60.
  const std::size_t kept = end_ - start_;
  if (kept > 0) std::memmove(buffer_.get(), buffer_.get() + start_, kept);
  start_ = 0;
  end_ = kept;
}

void ClientLink::readAvailable() {
  if (socket_.bytesAvailable() <= 0) return;
  compact();
  const std::size_t room = kReceiveBufferSize - end_;
  // No room is left only when unconsumed bytes fill the whole buffer from its front.
  if (room == 0) return;
  const qint64 got = socket_.read(reinterpret_cast<char*>(buffer_.get() + end_), static_cast<qint64>(room));
  if (got > 0) end_ += static_cast<std::size_t>(got);
}

void ClientLink::cutPackets() {
  if (cutting_) return;
  cutting_ = true;
  while (cutOnePacket()) {
  }
  cutting_ = false;
  // Returning to the front once everything is consumed spares a later move in compact.
  if (start_ == end_) start_ = end_ = 0;
}

bool ClientLink::cutOnePacket() {
  if (start_ >= end_) return false;
  const std::uint8_t* head = buffer_.get() + start_;
  const std::size_t filled = end_ - start_;
  const wire::FrameHead frame = wire::peekFrame(head, filled);
  switch (frame.state) {
    case wire::HeadState::Partial:
      return false;
    case wire::HeadState::NoMagic:
      skipToNextMagic();
      return true;
    case wire::HeadState::Ready:
      break;
  }
  // A length shorter than the header cannot be a packet; skipping ahead keeps the cut loop from
  // stopping on the same position forever.
  if (frame.totalLength < wire::kHeadSize) {
    skipToNextMagic();
    return true;
  }
  // A packet larger than the buffer could never complete, so the connection is dropped and left
  // for the reconnect timer.
  if (frame.totalLength > kReceiveBufferSize) {
    dropConnection();
    return false;
  }
  if (frame.totalLength > filled) return false;  // not complete yet

  // Consume the packet before handing it over, so that nothing the handler
  // sets off can hand the same bytes over again. The bytes stay where they
  // are until the pass ends: no read or compaction happens during a pass.
  const wire::PacketView packet(head, frame.totalLength);
  start_ += frame.totalLength;
  // The Greeting is answered before the handler sees it.
  if (packet.type() == wire::MessageType::Greeting) answerGreeting();
  if (handler_) handler_->dispatchPacket(packet);
  return true;
}

void ClientLink::skipToNextMagic() {
  const std::uint8_t* data = buffer_.get();
  // The scan starts one byte past start_, so the current bad position is always left behind.
  for (std::size_t i = start_ + 1; i + 1 < end_; ++i) {
    if (data[i] == wire::kMagic[0] && data[i + 1] == wire::kMagic[1]) {
      start_ = i;
      return;
    }
  }
  // No magic in what is there; a last "C" may be the start of one.
  start_ = (end_ - start_ >= 2 && data[end_ - 1] == wire::kMagic[0]) ? end_ - 1 : end_;
}

void ClientLink::dropConnection() {
  start_ = end_ = 0;
  // Clearing the buffer first means no bytes from this connection are cut after it.
  socket_.abort();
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
  // Waiting outranks the timer: with no port the state is WaitingForClient even while the
  // keep-alive timer still runs.
  const State now = waiting_ ? State::WaitingForClient
                    : keepAliveTimer_.isActive() ? State::Identified
                                                 : State::SocketOpen;
  // Repeated calls with an unchanged state emit nothing.
  if (now == state_) return;
  state_ = now;
  emit stateChanged(now);
}

}  // namespace zorva
