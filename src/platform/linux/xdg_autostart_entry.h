#pragma once

#include <QString>

#include "platform/startup_registration.h"

namespace zorva::platform {

// The desktop's autostart entry: "zorva.desktop" in the "autostart" folder of
// the user's configuration folder ($XDG_CONFIG_HOME, or ~/.config), a desktop
// entry that starts the running program file.
class XdgAutostartEntry : public StartupRegistration {
 public:
  void setRegistered(bool on) override;

  // Where the entry lives.
  static QString entryFile();
  // The entry's text for a program file: its Exec line quotes the path the
  // way desktop entries require.
  static QByteArray entryText(const QString& programFile);
};

}  // namespace zorva::platform
