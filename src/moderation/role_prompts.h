#pragma once

#include <QString>
#include <optional>

namespace zorva {

// The questions the role commands ask the user. The windows answer them with
// real dialogs; tests answer them with a fake.
class RolePrompts {
 public:
  virtual ~RolePrompts() = default;

  // The owner password dialog: a masked input that starts empty each time it
  // opens. The password trimmed at both ends, or nothing when cancelled. The
  // caller uses it for one command and keeps nothing.
  virtual std::optional<QString> OwnerPassword() = 0;
};

}  // namespace zorva
