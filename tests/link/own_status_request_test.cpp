/*
 * Checks which messages requestOwnStatus sends to the client's status window when Away is
 * requested. A fake window records each message it receives and answers the Query and Current
 * messages with canned values. Each case fixes whether the window exists and what the two answers
 * are, then compares the exact message list, in order, with what the fake recorded.
 */
#include "link/own_status_request.h"

#include <gtest/gtest.h>

#include "link/wire_codec.h"
#include "platform/fake/fake_platform.h"

namespace zorva {
namespace {

using Message = platform::FakeClientStatusWindow::Message;

struct StatusCase {
  const char* name;
  bool windowPresent;
  qintptr queryAnswer;
  qintptr currentAnswer;
  std::vector<Message> expected;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class OwnStatusRequest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(OwnStatusRequest, SendsTheClientWindowsMessageSequence) {
  const StatusCase& c = GetParam();
  platform::FakeClientStatusWindow window;
  window.present = c.windowPresent;
  window.answers.insert(status_message::Query, c.queryAnswer);
  window.answers.insert(status_message::Current, c.currentAnswer);
  requestOwnStatus(window, wire::status_flag::Away);
  EXPECT_EQ(window.sent, c.expected);
}

// The cases grow step by step: no window gets nothing, one query answer stops after the first
// message, and a current answer of 0 adds one extra message before the last one.
INSTANTIATE_TEST_SUITE_P(
    Answers, OwnStatusRequest,
    ::testing::Values(StatusCase{"noWindow", false, 22, 1, {}}, StatusCase{"notAccepting", true, 21, 1, {{1755, 0, 0}}},
                      StatusCase{"alreadyOnline", true, 22, 1, {{1755, 0, 0}, {1757, 0, 0}, {1756, 4, 0}}},
                      StatusCase{"onlineFirst", true, 22, 0, {{1755, 0, 0}, {1757, 0, 0}, {1756, 1, 0}, {1756, 4, 0}}}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorva
