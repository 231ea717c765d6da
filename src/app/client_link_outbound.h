#pragma once

#include "link/client_link.h"
#include "moderation/outbound_link.h"

namespace zorva {

// The room command channel's road into the client link.
class ClientLinkOutbound : public OutboundLink {
 public:
  explicit ClientLinkOutbound(ClientLink& link) : link_(link) {}
  bool isConnected() const override { return link_.isOpen(); }
  void writePacket(const QByteArray& packet) override { link_.sendPacket(packet); }

 private:
  ClientLink& link_;
};

}  // namespace zorva
