#pragma once

#include <QKeyCombination>
#include <functional>

namespace zorva::platform {

// System-wide key combinations that fire while any program has the focus.
class GlobalHotkeys {
 public:
  using PressedHandler = std::function<void(int id)>;
  virtual ~GlobalHotkeys() = default;
  // Registers a combination under an identifier of the caller's choosing.
  // Returns false when the system refuses it (for instance because another
  // program holds it); such a hotkey never fires.
  virtual bool registerHotkey(int id, QKeyCombination keys) = 0;
  virtual void releaseHotkey(int id) = 0;
  virtual void releaseAll() = 0;
  // Called with the identifier each time a registered combination is pressed.
  virtual void setPressedHandler(PressedHandler handler) = 0;
};

}  // namespace zorva::platform
