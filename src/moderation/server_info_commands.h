#pragma once

#include <QString>

namespace zorva {

class RoomCommandChannel;

// Questions to the room server about itself (the moderator tab's "Help"
// menu). The answers come back as ordinary server output.
class ServerInfoCommands {
 public:
  explicit ServerInfoCommands(RoomCommandChannel& channel) : channel_(channel) {}

  void serverVersion();   // "/ver"
  void serverStats();     // "/stats"
  void banStats();        // "/banstats" (cloud rooms)
  void serverCommands();  // "/help"
  void serverOptions();   // "/setopt help"

 private:
  void send(const QString& text);

  RoomCommandChannel& channel_;
};

}  // namespace zorva
