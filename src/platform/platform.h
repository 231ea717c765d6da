#pragma once

#include "platform/client_popup_menu.h"
#include "platform/client_status_window.h"
#include "platform/desktop_notifier.h"
#include "platform/global_hotkeys.h"
#include "platform/instance_channel.h"
#include "platform/shell.h"
#include "platform/sound_player.h"
#include "platform/startup_registration.h"
#include "platform/system_info.h"

namespace zorva::platform {

// The operating system's services, as the rest of the program sees them. The
// program builds one from the real implementations; tests build one from fakes.
struct Services {
  Shell& shell;
  SoundPlayer& sound;
  SystemInfo& systemInfo;
  ClientStatusWindow& clientStatusWindow;
  ClientPopupMenu& clientPopupMenu;
  GlobalHotkeys& hotkeys;
  DesktopNotifier& notifier;
  InstanceChannel& instanceChannel;
  StartupRegistration& startup;
};

}  // namespace zorva::platform
