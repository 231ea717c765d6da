#pragma once

#include "link/wire_codec.h"

namespace zorva {

// Takes each whole inbound packet the client link cuts from its receive
// buffer, in arrival order. The view covers exactly the packet's total-length
// bytes and stays valid only during the call; copy what must outlive it.
class PacketHandler {
 public:
  virtual ~PacketHandler() = default;
  virtual void dispatchPacket(const wire::PacketView& packet) = 0;
};

}  // namespace zorva
