#include "platform/windows/windows_platform.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

// The platform's parts work together: the instance window is the program's
// window of class "Zorva.Window", and that is the window Snarl is told about.
TEST(WindowsPlatform, TheInstanceWindowIsTheWindowThatRegistersWithSnarl) {
  struct Seen {
    WPARAM sender = 0;
    quint32 command = 0, id = 0;
  };
  static Seen seen;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM first, LPARAM second) -> LRESULT {
    if (message != WM_COPYDATA) return DefWindowProcW(window, message, first, second);
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(second);
    const auto* record = static_cast<const char*>(copy->lpData);
    if (qFromLittleEndian<quint32>(record) == 10)
      seen = {first, qFromLittleEndian<quint32>(record), qFromLittleEndian<quint32>(record + 4)};
    return 1;
  };
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"Zorva.Test.PlatformSnarl";
  RegisterClassExW(&windowClass);
  HWND snarl = CreateWindowExW(0, L"Zorva.Test.PlatformSnarl", L"Snarl", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(snarl, nullptr);

  zorva::platform::WindowsPlatform platform;
  zorva::platform::Services services = platform.services();
  ASSERT_TRUE(services.instanceChannel.listen());
  HWND instance = FindWindowW(L"Zorva.Window", nullptr);
  ASSERT_NE(instance, nullptr);
  ASSERT_TRUE(services.notifier.registerApplication(QStringLiteral("Zorva Camfrog Extension"), QString(), {}));
  EXPECT_EQ(seen.command, 10u);
  EXPECT_EQ(seen.sender, reinterpret_cast<WPARAM>(instance));
  EXPECT_EQ(seen.id, quint32(reinterpret_cast<quintptr>(instance)));
  DestroyWindow(snarl);
}

}  // namespace
