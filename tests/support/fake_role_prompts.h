#pragma once

#include <deque>
#include <optional>

#include "moderation/role_prompts.h"

namespace zorva {

// Answers the owner password dialog from a queue (nothing: Cancel) and counts
// how often it opened.
class FakeRolePrompts : public RolePrompts {
 public:
  std::optional<QString> OwnerPassword() override {
    ++passwordDialogs;
    if (passwords.empty()) return std::nullopt;
    std::optional<QString> answer = passwords.front();
    passwords.pop_front();
    return answer;
  }
  std::deque<std::optional<QString>> passwords;
  int passwordDialogs = 0;
};

}  // namespace zorva
