#pragma once

#include <QString>
#include <QtGlobal>

namespace zorva {

// What the inbound dispatch hands on to other parts of the program. Each is a
// small interface so that the messages box, the IP lookup, the client-menu
// builder and the main window plug in without touching the dispatch.

// Takes every server-output line: the main window passes private-message lines
// to the messages box and offers lines to a pending IP lookup.
class ServerLineSink {
 public:
  virtual ~ServerLineSink() = default;
  virtual void HandleServerLine(const QString& line) = 0;
};

// Appends the program's entries to the client's popup menu on a user.
class ClientMenuBuilder {
 public:
  virtual ~ClientMenuBuilder() = default;
  virtual void buildClientUserMenu(quint32 menuHandle, const QString& nickname) = 0;
};

// Carries out an entry of the client's user menu (identifiers 40000 to 41000).
class UserMenuCommandHandler {
 public:
  virtual ~UserMenuCommandHandler() = default;
  virtual void HandleUserMenuCommand(const QString& nickname, int commandId) = 0;
};

// The settings the dispatch reads, each at the moment it is used.
class DispatchSettings {
 public:
  virtual ~DispatchSettings() = default;
  virtual int rightclick() const = 0;  // 0 never, 1 while the main window is hidden, 2 always
  virtual bool logRoom() const = 0;    // `log_room`
  virtual QString logDir() const = 0;  // `log_dir`; empty means the default logs folder
  virtual QString profileSiteAddress() const = 0;  // base of the nickname link
  virtual QString chatSiteAddress() const = 0;     // base of the room link ("room-info/" + room)
};

// The pages of the main window's pager that the dispatch selects.
enum class MainPage { Connection, Operator };

// The main window as the dispatch sees it.
class DispatchWindow {
 public:
  virtual ~DispatchWindow() = default;
  virtual bool isMainWindowHidden() const = 0;
  virtual void setNicknameBoxText(const QString& nickname) = 0;
  virtual void selectMainPage(MainPage page) = 0;
  // The connection panel model changed; called once after each packet that
  // had a handler.
  virtual void connectionPanelChanged() = 0;
};

}  // namespace zorva
