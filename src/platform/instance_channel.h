#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace zorva::platform {

// The identifier a data block between two instances must carry.
inline constexpr quint32 kInstanceDataId = 0xDE1F1DABu;

// The per-user channel between a running instance and a second start. The
// running instance listens; a second start either asks it to come to the front
// or hands it a data block (identifier and bytes) and waits for the answer.
class InstanceChannel {
 public:
  // Handles a data block; the return value is the answer sent back (1 = taken).
  using DataHandler = std::function<qint32(quint32 id, const QByteArray& data)>;
  using ActivateHandler = std::function<void()>;
  virtual ~InstanceChannel() = default;

  // Running side: start listening. False when another instance already listens.
  virtual bool listen() = 0;
  virtual void setHandlers(DataHandler onData, ActivateHandler onActivate) = 0;

  // Second-start side. Asks the running instance to come to the front; false
  // when no instance could be reached.
  virtual bool activate() = 0;
  // The running instance's answer, or nothing when it could not be reached.
  virtual std::optional<qint32> sendData(quint32 id, const QByteArray& data) = 0;
};

}  // namespace zorva::platform
