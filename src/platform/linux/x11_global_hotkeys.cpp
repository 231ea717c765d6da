#include "platform/linux/x11_global_hotkeys.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <cstdlib>

#include "platform/linux/keysyms.h"

namespace zorva::platform {

namespace {

// Lock keys must not stop a hotkey from firing, so each combination is grabbed
// with every mix of Caps Lock and Num Lock as well.
constexpr quint16 kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr quint16 kRelevantMods = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

Q_LOGGING_CATEGORY(lcX11Hotkeys, "zorva.hotkeys", QtWarningMsg)

quint16 xModifiers(Qt::KeyboardModifiers mods) {
  quint16 x = 0;
  if (mods & Qt::ShiftModifier) x |= XCB_MOD_MASK_SHIFT;
  if (mods & Qt::ControlModifier) x |= XCB_MOD_MASK_CONTROL;
  if (mods & Qt::AltModifier) x |= XCB_MOD_MASK_1;
  if (mods & Qt::MetaModifier) x |= XCB_MOD_MASK_4;
  return x;
}

}  // namespace

X11GlobalHotkeys::X11GlobalHotkeys() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  connection_ = x11->connection();
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  root_ = xcb_setup_roots_iterator(setup).data->root;
  symbols_ = xcb_key_symbols_alloc(connection_);
  qGuiApp->installNativeEventFilter(this);
}

X11GlobalHotkeys::~X11GlobalHotkeys() {
  if (!connection_) return;
  releaseAll();
  if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
  xcb_key_symbols_free(symbols_);
}

bool X11GlobalHotkeys::registerHotkey(int id, QKeyCombination keys) {
  if (!connection_) {
    if (!toldUnavailable_)
      qCWarning(lcX11Hotkeys) << "global hotkeys are unavailable: there is no X11 display to grab keys on";
    toldUnavailable_ = true;
    return false;
  }
  releaseHotkey(id);
  const quint32 keysym = KeysymFor(keys);
  if (keysym == 0) return false;
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, keysym);
  if (!codes) return false;
  const Grab grab{codes[0], xModifiers(keys.keyboardModifiers())};
  std::free(codes);
  if (grab.keycode == XCB_NO_SYMBOL) return false;

  bool refused = false;
  for (quint16 lock : kLockMasks) {
    auto cookie = xcb_grab_key_checked(connection_, 1, root_, grab.modifiers | lock, grab.keycode, XCB_GRAB_MODE_ASYNC,
                                       XCB_GRAB_MODE_ASYNC);
    if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
      std::free(error);
      refused = true;
    }
  }
  if (refused) {
    ungrab(grab);
    return false;
  }
  grabs_.insert(id, grab);
  return true;
}

void X11GlobalHotkeys::ungrab(const Grab& grab) {
  for (quint16 lock : kLockMasks) xcb_ungrab_key(connection_, grab.keycode, root_, grab.modifiers | lock);
  xcb_flush(connection_);
}

void X11GlobalHotkeys::releaseHotkey(int id) {
  if (!connection_ || !grabs_.contains(id)) return;
  ungrab(grabs_.take(id));
}

void X11GlobalHotkeys::releaseAll() {
  const QList<int> ids = grabs_.keys();
  for (int id : ids) releaseHotkey(id);
}

bool X11GlobalHotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
  auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
  const quint16 mods = press->state & kRelevantMods;
  for (auto it = grabs_.cbegin(); it != grabs_.cend(); ++it) {
    if (it->keycode == press->detail && it->modifiers == mods) {
      if (handler_) handler_(it.key());
      return true;
    }
  }
  return false;
}

}  // namespace zorva::platform
