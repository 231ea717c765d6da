#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

#include "messages/shortcode_values.h"

namespace zorva {

class SettingsStore;
namespace platform {
class SystemInfo;
}

// Replaces the shortcodes ("[me]", "[room-topic]", "[camfrog-blog]",
// "[system-os]", "[br]", the case tags ...) in text that is about to be sent
// into the room or shown as a notification.
class ShortcodeExpander {
 public:
  using Clock = std::function<QDateTime()>;

  // The clock and the locale default to the system's.
  ShortcodeExpander(const ShortcodeSource& values, const SettingsStore& settings,
                    const platform::SystemInfo& systemInfo, Clock clock = {}, QLocale locale = QLocale::system());

  // Every shortcode replaced, ignoring letter case, one code after another in a
  // fixed order; a value inserted by an earlier code is subject to the later ones.
  QString ExpandShortcodes(const QString& text) const;

  // The six "[system-...]" codes replaced, ignoring letter case.
  QString ExpandSystemShortcodes(const QString& text) const;

 private:
  const ShortcodeSource& values_;
  const SettingsStore& settings_;
  const platform::SystemInfo& systemInfo_;
  Clock clock_;
  QLocale locale_;
};

}  // namespace zorva
