#include "platform/linux/linux_platform.h"

#include "platform/linux/dbus_desktop_notifier.h"
#include "platform/linux/desktop_shell.h"
#include "platform/linux/local_instance_channel.h"
#include "platform/linux/menu_model_popup_menu.h"
#include "platform/linux/no_client_status_window.h"
#include "platform/linux/proc_system_info.h"
#include "platform/linux/qt_sound_player.h"
#include "platform/linux/x11_global_hotkeys.h"

namespace zorva::platform {

struct LinuxPlatform::Parts {
  DesktopShell shell;
  QtSoundPlayer sound;
  ProcSystemInfo systemInfo;
  NoClientStatusWindow clientStatusWindow;
  MenuModelPopupMenu clientPopupMenu;
  X11GlobalHotkeys hotkeys;
  DbusDesktopNotifier notifier;
  LocalInstanceChannel instanceChannel;
};

LinuxPlatform::LinuxPlatform() : parts_(std::make_unique<Parts>()) {}
LinuxPlatform::~LinuxPlatform() = default;

Services LinuxPlatform::services() {
  Parts& p = *parts_;
  return Services{p.shell, p.sound, p.systemInfo, p.clientStatusWindow, p.clientPopupMenu, p.hotkeys,
                  p.notifier, p.instanceChannel};
}

}  // namespace zorva::platform
