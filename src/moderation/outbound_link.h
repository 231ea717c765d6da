#pragma once

#include <QByteArray>

namespace zorva {

// The client link as the room command channel sees it: is it connected, and
// write one whole packet. Write errors are the link's own affair.
class OutboundLink {
 public:
  virtual ~OutboundLink() = default;
  virtual bool isConnected() const = 0;
  virtual void writePacket(const QByteArray& packet) = 0;
};

}  // namespace zorva
