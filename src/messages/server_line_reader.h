#pragma once

#include "messages/server_line_sink.h"

namespace zorva {

class MessagesBoxLogic;

// Takes the server-output lines: those that, upper-cased, begin with
// "PRIVATE MESSAGE" go to the messages box. (The IP lookup's answer is
// another reader's.) The messages of one read form a batch of the box
// (MessagesBoxLogic::beginBatch); whoever runs the reads ends it.
class ServerLineReader : public ServerLineSink {
 public:
  explicit ServerLineReader(MessagesBoxLogic& box) : box_(box) {}
  void HandleServerLine(const QString& line) override;

 private:
  MessagesBoxLogic& box_;
};

}  // namespace zorva
