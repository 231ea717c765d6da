#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <optional>

#include "link/comm_port_lookup.h"
#include "link/receive_buffer.h"
#include "link/wire_codec.h"

namespace zorva {

namespace platform {
class ClientStatusWindow;
}
class PacketHandler;
class SettingsStore;

// The timer intervals of the link; tests inject short ones.
struct LinkTimings {
  std::chrono::milliseconds reconnect{5000};  // runs the connect routine
  std::chrono::milliseconds drain{100};       // works off the receive buffer
  std::chrono::milliseconds keepAlive{3000};  // sends a KeepAlive once identified
};

// The connection to the Camfrog client's communication-extension port on
// 127.0.0.1. It looks the port up before every connection attempt (see
// CommPortLookup: the Camfrog key, then Wine's registry), connects and
// reconnects, answers the client's first Greeting with the
// Identify packet once per run, keeps the link alive, cuts the inbound bytes
// into packets and hands each whole one to the packet handler.
//
// Receive buffer: a fixed 256000 bytes. At each read and each drain tick every
// complete packet in it is handed over, in arrival order, and no bytes are
// handed over twice. A head that is not "C6", or declares a total length
// below 10, is skipped up to the next "C6"; a head declaring more than the
// buffer can hold drops the buffer and the connection, and the reconnect timer
// opens a new one. Nothing is ever written past the buffer.
//
// Socket errors are swallowed; recovery comes from the reconnect timer alone.
class ClientLink : public QObject {
  Q_OBJECT

 public:
  enum class State {
    WaitingForClient,  // the last connect routine found no port
    SocketOpen,        // a port was found; the socket is or was being opened
    Identified,        // the Identify packet went out; the keep-alive runs for good
  };
  Q_ENUM(State)

  static constexpr std::size_t kReceiveBufferSize = wire::ReceiveBuffer::kCapacity;
  static constexpr quint16 kDefaultPort = 3790;

  // The settings name further Wine prefixes to search for the port.
  ClientLink(platform::ClientStatusWindow& statusWindow, const SettingsStore& settings, LinkTimings timings = {},
             QObject* parent = nullptr);
  ~ClientLink() override;

  // Who gets the packets; may be null (packets are then consumed unseen).
  void setPacketHandler(PacketHandler* handler) { handler_ = handler; }

  // Runs the connect routine once and starts the reconnect and drain timers.
  void start();
  // The connect routine: reads the port; with a port and no active socket it
  // opens a connection with an empty receive buffer; without one it shows the
  // waiting state and closes the socket.
  void connectLink();
  // Writes a finished packet to the socket in one call and hands it to the
  // system at once, without running the event loop; lost when not open.
  void sendPacket(const QByteArray& packet);
  void sendPacket(const wire::Bytes& packet);
  // The cutter: hands over every whole packet in the receive buffer, in
  // arrival order. Runs after every read and on every drain tick; called while
  // a packet is being handled (from a nested event loop) it does nothing, and
  // the pass further out carries on.
  void cutPackets();
  // Asks the client window to change the own status (see own_status_request.h).
  void requestOwnStatus(int status);

  State state() const { return state_; }
  bool isOpen() const { return socket_.state() == QAbstractSocket::ConnectedState; }
  bool identified() const { return keepAliveTimer_.isActive(); }
  // The port of the latest connection attempt.
  quint16 port() const { return port_; }
  // The Wine prefix that port came from, for a client under Wine; empty when
  // it came from Zorva's own copy of the client's key or there was none.
  const QString& clientWinePrefix() const { return commPorts_.foundInPrefix(); }
  // Bytes waiting in the receive buffer, not yet handed over.
  std::size_t fillCount() const { return buffer_.fillCount(); }

 signals:
  void stateChanged(zorva::ClientLink::State state);
  // The socket connected (true) or closed (false).
  void openChanged(bool open);
  // Emitted by each connect routine that finds no client: show the waiting state.
  void clientMissing();
  // Emitted once per read event or drain tick that handed packets over, after
  // the last of them: the moment for views to refresh.
  void packetsHandled();

 private:
  void onReadyRead();
  // Reads what the socket holds and cuts packets until both are worked off.
  void pump();
  void readAvailable();
  // Cuts the packet at the head of the receive buffer, if it is whole, and
  // hands it over; skips a bad head. True when bytes were consumed.
  bool cutOnePacket();
  void answerGreeting();
  void updateState();

  platform::ClientStatusWindow& statusWindow_;
  CommPortLookup commPorts_;
  PacketHandler* handler_ = nullptr;
  QTcpSocket socket_;
  QTimer reconnectTimer_;
  QTimer drainTimer_;
  QTimer keepAliveTimer_;
  wire::ReceiveBuffer buffer_;
  bool cutting_ = false;          // a pass is handing packets over
  std::uint64_t handedOver_ = 0;  // packets handed over since the start
  bool waiting_ = true;
  quint16 port_ = kDefaultPort;
  State state_ = State::WaitingForClient;
};

}  // namespace zorva
