#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QMap>
#include <QObject>
#include <QVariantMap>

#include "platform/global_hotkeys.h"

class QDBusMessage;

namespace zorva::platform {

// Global hotkeys on a Wayland desktop, where no program may grab keys: the
// combinations are bound through the desktop portal's GlobalShortcuts
// interface (org.freedesktop.portal.GlobalShortcuts) on the session bus. The
// portal may let the user confirm or change them; a press arrives as its
// activated signal. Each change of the set of combinations closes the portal
// session and binds the whole set again in a new one (once per turn of the
// event loop), since a session binds its shortcuts only once.
class PortalGlobalHotkeys : public QObject, public GlobalHotkeys {
  Q_OBJECT
 public:
  explicit PortalGlobalHotkeys(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
  ~PortalGlobalHotkeys() override;

  // True when the bus has a desktop portal that offers GlobalShortcuts.
  static bool available(QDBusConnection bus = QDBusConnection::sessionBus());

  // Accepted when the combination can be written for the portal; whether the
  // desktop grants it is its own decision.
  bool registerHotkey(int id, QKeyCombination keys) override;
  void releaseHotkey(int id) override;
  void releaseAll() override;
  void setPressedHandler(PressedHandler handler) override { handler_ = std::move(handler); }

  // The combination in the portal's trigger form, such as "CTRL+ALT+b"; empty
  // when it has none.
  static QString triggerText(QKeyCombination keys);

 private slots:
  void onResponse(const QDBusMessage& message);
  void onActivated(const QDBusMessage& message);

 private:
  void scheduleBind();
  void rebind();
  void closeSession();
  QDBusObjectPath call(const QString& method, const QVariantList& arguments);
  QString nextToken();

  QDBusConnection bus_;
  QMap<int, QKeyCombination> shortcuts_;
  PressedHandler handler_;
  QString session_;         // the bound session's handle, empty when none
  QString pendingSession_;  // the CreateSession request waiting for its response
  QString pendingBind_;     // the BindShortcuts request waiting for its response
  bool bindScheduled_ = false;
  int tokens_ = 0;
};

}  // namespace zorva::platform
