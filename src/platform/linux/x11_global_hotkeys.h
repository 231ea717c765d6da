#pragma once

#include <QAbstractNativeEventFilter>
#include <QMap>

#include "platform/global_hotkeys.h"

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace zorva::platform {

// Global hotkeys as key grabs on the X11 root window. Without an X11 display
// (Wayland-only sessions, the offscreen platform) every registration is refused.
class X11GlobalHotkeys : public GlobalHotkeys, public QAbstractNativeEventFilter {
 public:
  X11GlobalHotkeys();
  ~X11GlobalHotkeys() override;

  // False without an X11 display.
  bool available() const { return connection_ != nullptr; }

  bool registerHotkey(int id, QKeyCombination keys) override;
  void releaseHotkey(int id) override;
  void releaseAll() override;
  void setPressedHandler(PressedHandler handler) override { handler_ = std::move(handler); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Grab {
    quint8 keycode;
    quint16 modifiers;
  };
  void ungrab(const Grab& grab);

  xcb_connection_t* connection_ = nullptr;
  quint32 root_ = 0;
  _XCBKeySymbols* symbols_ = nullptr;
  QMap<int, Grab> grabs_;
  PressedHandler handler_;
  bool toldUnavailable_ = false;
};

}  // namespace zorva::platform
