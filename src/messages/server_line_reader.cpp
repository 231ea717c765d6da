#include "messages/server_line_reader.h"

#include "messages/messages_box_logic.h"

namespace zorva {

void ServerLineReader::HandleServerLine(const QString& line) {
  if (!line.toUpper().startsWith(QLatin1String("PRIVATE MESSAGE"))) return;
  // The lines come from a read of the client's packets; the messages of one
  // read are laid out together when the read has been handled.
  box_.beginBatch();
  box_.HandlePrivateLine(line);
}

}  // namespace zorva
