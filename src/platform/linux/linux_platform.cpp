#include "platform/linux/linux_platform.h"

#include "platform/linux/dbus_desktop_notifier.h"
#include "platform/linux/desktop_shell.h"
#include "platform/linux/local_instance_channel.h"
#include "platform/linux/menu_model_popup_menu.h"
#include "platform/linux/portal_global_hotkeys.h"
#include "platform/linux/proc_system_info.h"
#include "platform/linux/qt_sound_player.h"
#include "platform/linux/wine_client_status_window.h"
#include "platform/linux/x11_global_hotkeys.h"
#include "platform/linux/xdg_autostart_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace zorva::platform {

namespace {

// Key grabs where there is an X11 display; on a Wayland desktop without one,
// the desktop portal's GlobalShortcuts when it offers them; otherwise the X11
// hotkeys, which refuse every registration and say once that hotkeys are
// unavailable.
std::unique_ptr<GlobalHotkeys> chooseHotkeys() {
  auto x11 = std::make_unique<X11GlobalHotkeys>();
  if (x11->available()) return x11;
  const bool wayland = qGuiApp && QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
  if (wayland && PortalGlobalHotkeys::available()) return std::make_unique<PortalGlobalHotkeys>();
  return x11;
}

// The Windows relay for a client under Wine: beside the program in the build
// folder, in lib/zorva of the install prefix once installed.
QString clientStatusRelay() {
  const QString folder = QCoreApplication::applicationDirPath();
  const QString beside = folder + QStringLiteral("/zorva-client-status.exe");
  const QString installed = folder + QStringLiteral("/../lib/zorva/zorva-client-status.exe");
  return QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : QDir::cleanPath(installed);
}

}  // namespace

struct LinuxPlatform::Parts {
  DesktopShell shell;
  QtSoundPlayer sound;
  ProcSystemInfo systemInfo;
  // The Camfrog client runs under Wine on Linux; its status messages go
  // through the Windows relay beside the program.
  std::function<QString()> clientWinePrefix;
  WineClientStatusWindow clientStatusWindow{clientStatusRelay(),
                                            [this] { return clientWinePrefix ? clientWinePrefix() : QString(); }};
  MenuModelPopupMenu clientPopupMenu;
  std::unique_ptr<GlobalHotkeys> hotkeys = chooseHotkeys();
  DbusDesktopNotifier notifier;
  LocalInstanceChannel instanceChannel;
  XdgAutostartEntry startup;
};

LinuxPlatform::LinuxPlatform() : parts_(std::make_unique<Parts>()) {}
LinuxPlatform::~LinuxPlatform() = default;

void LinuxPlatform::setClientWinePrefix(std::function<QString()> prefix) {
  parts_->clientWinePrefix = std::move(prefix);
}

Services LinuxPlatform::services() {
  Parts& p = *parts_;
  return Services{p.shell,    p.sound,           p.systemInfo, p.clientStatusWindow, p.clientPopupMenu, *p.hotkeys,
                  p.notifier, p.instanceChannel, p.startup};
}

}  // namespace zorva::platform
