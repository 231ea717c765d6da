#pragma once

namespace zorva {

// The pause between two commands sent into the room.
class Pauser {
 public:
  virtual ~Pauser() = default;
  virtual void pause(int milliseconds) = 0;
};

// Blocks the calling thread without processing any events: no packet is read,
// no timer fires and no window repaints until the time is over, so nothing can
// slip in between two commands. The client link hands every packet to the
// system as it is written, so what was sent before the pause is on its way to
// the client while the thread waits.
class BlockingPauser : public Pauser {
 public:
  void pause(int milliseconds) override;
};

}  // namespace zorva
