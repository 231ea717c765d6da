#include "platform/windows/win32_client_status_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "link/own_status_request.h"

using zorva::platform::Win32ClientStatusWindow;

namespace {

struct Message {
  UINT message;
  WPARAM first;
  LPARAM second;
  bool operator==(const Message&) const = default;
};

// A stand-in for the client's main window: a top-level window of the given
// class and title that answers the status query with 22 and the current-status
// query with a chosen value, and records every status message it gets.
class StandInClient {
 public:
  StandInClient(const wchar_t* windowClass, const wchar_t* title) {
    window_ = CreateWindowExW(0, windowClass, title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StandInClient::procedure)));
  }
  ~StandInClient() {
    if (window_) DestroyWindow(window_);
  }
  HWND window() const { return window_; }

  LRESULT current = 0;  // the answer to 1757
  std::vector<Message> received;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM first, LPARAM second) {
    auto* self = reinterpret_cast<StandInClient*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message >= 1755 && message <= 1757) {
      self->received.push_back({message, first, second});
      if (message == 1755) return 22;
      if (message == 1757) return self->current;
      return 0;
    }
    return CallWindowProcW(self->original_, window, message, first, second);
  }

  HWND window_ = nullptr;
  WNDPROC original_ = nullptr;
};

TEST(ClientStatusWindow, OnlyTheDialogWindowTitledCamfrogVideoChatIsFound) {
  Win32ClientStatusWindow status;
  EXPECT_EQ(status.find(), std::nullopt);
  {
    StandInClient wrongTitle(L"#32770", L"Camfrog");
    StandInClient wrongClass(L"STATIC", L"Camfrog Video Chat");
    ASSERT_NE(wrongTitle.window(), nullptr);
    ASSERT_NE(wrongClass.window(), nullptr);
    EXPECT_EQ(status.find(), std::nullopt);
  }
  StandInClient client(L"#32770", L"Camfrog Video Chat");
  ASSERT_NE(client.window(), nullptr);
  EXPECT_EQ(status.find(), reinterpret_cast<quintptr>(client.window()));
}

TEST(ClientStatusWindow, MessagesReachTheWindowWithTheirParametersAndAnswersComeBack) {
  StandInClient client(L"#32770", L"Camfrog Video Chat");
  ASSERT_NE(client.window(), nullptr);
  client.current = -7;
  Win32ClientStatusWindow status;
  const auto window = status.find();
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(status.send(*window, 1755, 0, 0), 22);
  EXPECT_EQ(status.send(*window, 1757, 0, 0), -7);
  EXPECT_EQ(status.send(*window, 1756, 16, -1), 0);
  const std::vector<Message> expected{{1755, 0, 0}, {1757, 0, 0}, {1756, 16, LPARAM(-1)}};
  EXPECT_EQ(client.received, expected);
}

// The whole own-status request through this window: Online goes first only
// when the client says it has no current status.
TEST(ClientStatusWindow, TheOwnStatusRequestReachesTheClient) {
  struct Case {
    LRESULT current;
    std::vector<Message> sets;
  };
  const Case cases[] = {
      {0, {{1756, 1, 0}, {1756, 4, 0}}},
      {2, {{1756, 4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    StandInClient client(L"#32770", L"Camfrog Video Chat");
    ASSERT_NE(client.window(), nullptr);
    client.current = c.current;
    Win32ClientStatusWindow status;
    zorva::requestOwnStatus(status, 4);
    std::vector<Message> sets;
    for (const Message& m : client.received) {
      if (m.message == 1756) sets.push_back(m);
    }
    EXPECT_EQ(sets, c.sets);
  }
}

}  // namespace
