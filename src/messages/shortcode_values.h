#pragma once

#include <QString>

namespace zorva {

// The identity and room values that shortcodes such as "[me]" or
// "[room-topic]" stand for. Each is empty until it is learned.
struct ShortcodeValues {
  QString ownUserName;
  QString genderText;  // "Male" or "Female"
  QString statusText;  // the own status name, for example "Online"
  QString roomName;
  QString roomTopic;
  QString speaker;      // the nickname holding the microphone now
  QString lastSpeaker;  // the nickname whose microphone was blocked last
};

// Hands out the current values at the moment a text is expanded.
class ShortcodeSource {
 public:
  virtual ~ShortcodeSource() = default;
  virtual ShortcodeValues shortcodeValues() const = 0;
};

// A source whose values are set from outside, by whoever keeps them.
class ShortcodeValuesHolder : public ShortcodeSource {
 public:
  ShortcodeValues shortcodeValues() const override { return values; }
  ShortcodeValues values;
};

}  // namespace zorva
