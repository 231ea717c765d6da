#include "messages/server_line_reader.h"

#include "messages/messages_box_logic.h"

namespace zorva {

void ServerLineReader::HandleServerLine(const QString& line) {
  if (line.toUpper().startsWith(QLatin1String("PRIVATE MESSAGE"))) box_.HandlePrivateLine(line);
}

}  // namespace zorva
