#include "moderation/server_info_commands.h"

#include "moderation/room_command_channel.h"

namespace zorva {

void ServerInfoCommands::send(const QString& text) { channel_.sendCommand(text); }

void ServerInfoCommands::serverVersion() { send(QStringLiteral("/ver")); }
void ServerInfoCommands::serverStats() { send(QStringLiteral("/stats")); }
void ServerInfoCommands::banStats() { send(QStringLiteral("/banstats")); }
void ServerInfoCommands::serverCommands() { send(QStringLiteral("/help")); }
void ServerInfoCommands::serverOptions() { send(QStringLiteral("/setopt help")); }

}  // namespace zorva
