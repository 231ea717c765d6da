#pragma once

#include <QString>

namespace zorva {

// Takes every server-output line the client reports: the messages box takes
// private-message lines and a pending IP lookup takes its answer.
class ServerLineSink {
 public:
  virtual ~ServerLineSink() = default;
  virtual void HandleServerLine(const QString& line) = 0;
};

}  // namespace zorva
