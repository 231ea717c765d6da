#include "platform/windows/windows_platform.h"

#include "platform/windows/run_key_startup.h"
#include "platform/windows/snarl_desktop_notifier.h"
#include "platform/windows/win32_client_popup_menu.h"
#include "platform/windows/win32_client_status_window.h"
#include "platform/windows/win32_global_hotkeys.h"
#include "platform/windows/window_class_instance_channel.h"
#include "platform/windows/windows_shell.h"
#include "platform/windows/windows_system_info.h"
#include "platform/windows/winmm_sound_player.h"

namespace zorva::platform {

struct WindowsPlatform::Parts {
  WindowsShell shell;
  WinmmSoundPlayer sound;
  WindowsSystemInfo systemInfo;
  Win32ClientStatusWindow clientStatusWindow;
  Win32ClientPopupMenu clientPopupMenu;
  Win32GlobalHotkeys hotkeys;
  WindowClassInstanceChannel instanceChannel;
  // The program's window as Snarl knows it is the instance window, the one of
  // the program's window class; before it listens the notifier's own stands in.
  SnarlDesktopNotifier notifier{[this] { return instanceChannel.window(); }};
  RunKeyStartup startup;
};

WindowsPlatform::WindowsPlatform() : parts_(std::make_unique<Parts>()) {}
WindowsPlatform::~WindowsPlatform() = default;

Services WindowsPlatform::services() {
  Parts& p = *parts_;
  return Services{p.shell,    p.sound,           p.systemInfo, p.clientStatusWindow, p.clientPopupMenu, p.hotkeys,
                  p.notifier, p.instanceChannel, p.startup};
}

}  // namespace zorva::platform
