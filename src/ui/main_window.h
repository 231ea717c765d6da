#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "app/application.h"
#include "app/command_line.h"
#include "platform/platform.h"
#include "room/connection_panel.h"
#include "room/room_state.h"
#include "ui/exit_dialog.h"

class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolButton;

namespace zorva {

class BanListRules;
class BanListTab;
class ConnectionTab;
class ActionsBox;
class PackEntryDialog;
class SplashScreen;
class PluginButtons;
class ActionsBoxWindow;
class UserMenus;
class OwnerCommands;
class OwnerTab;
class ServerHelpButton;
class ServerInfoCommands;
class SettingsDialog;
class ScriptLogWindow;
class GeolocationTab;
class MessagesBox;
class ModerationLogWindow;
class NicknameBox;
class OperatorTab;
class Session;

// The main window: the button bar with the application and status menus, the
// nickname box, the five tabs, the tray icon, hiding and showing, the exit
// question and the skins. It observes the application's session: the room is
// redrawn when the session says so, and what the logic asks of the windows
// arrives as the session's signals. It tells the application when it is
// first shown, which finishes the start-up.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  enum Tab { ConnectionTab = 0, OperatorTab, OwnerTab, BanListTab, GeolocationTab };

  explicit MainWindow(Application& application, QWidget* parent = nullptr);
  ~MainWindow() override;

  const StartupFlags& flags() const { return application_.flags(); }
  Session& session() { return session_; }
  QTabWidget* tabs() const { return tabs_; }
  QSystemTrayIcon* trayIcon() const { return tray_; }
  QMenu* trayMenu() const { return trayMenu_; }
  QMenu* applicationMenu() const { return appMenu_; }
  QMenu* statusMenu() const { return statusMenu_; }
  NicknameBox* nicknameBox() const { return nicknameBox_; }
  zorva::ConnectionTab* connectionTab() const { return connectionTab_; }
  zorva::OperatorTab* operatorTab() const { return operatorTab_; }
  zorva::OwnerTab* ownerTab() const { return ownerTab_; }
  zorva::BanListTab* banListTab() const { return banListTab_; }
  zorva::GeolocationTab* geolocationTab() const { return geolocationTab_; }
  ServerHelpButton* serverHelpButton() const { return serverHelp_; }
  UserMenus* userMenus() const { return userMenus_; }
  PluginButtons* pluginButtons() const { return pluginButtons_.get(); }
  ActionsBoxWindow* actionsBox() const { return actionsBox_.get(); }
  PackEntryDialog* newEntryDialog() const { return newEntryDialog_.get(); }
  // Built when first wanted.
  MessagesBox* messagesBox();
  // Built when first wanted.
  SettingsDialog* settingsDialog();
  // Built when first wanted.
  ModerationLogWindow* moderationLogWindow();
  // The script log window, created when the application menu first opens it.
  ScriptLogWindow* scriptLog() const { return scriptLog_.get(); }
  void openScriptLog();
  // Makes the running window follow the saved settings: the notification
  // service's registration, the operation tab to the front, the visible tabs,
  // hints and the ban button, the selection mode of the user list and the
  // hotkeys rebuilt from hotkeys.ini.
  void ApplySettings();
  // The unread-messages counter and the button that opens the messages box.
  QToolButton* messagesCounter() const { return msgCount_; }
  QToolButton* openMessagesButton() const { return openMessages_; }
  // Shows the messages box, as "Open messages box", the counter and "Message Box..." do.
  void openMessagesBox();
  QString currentSkin() const { return skin_; }

  // What a second start without parameters asks for.
  void bringToFront();
  void hideToTray();
  // Ends the program the way "Exit Zorva" does once the user confirmed it:
  // the window's place is saved and the event loop ends. Also for the end of
  // the desktop session and a termination signal.
  void exitProgram();
  // True once the program is to end (also when that was asked before the
  // event loop ran, where quitting it does nothing).
  bool exitRequested() const { return exiting_; }
  void toggleShown();
  void chooseSkin(const QString& entry);
  // A click on the tray icon.
  void trayClicked();

  // Replaces the exit question, for tests.
  void setExitQuestion(std::function<ExitChoice()> ask) { askExit_ = std::move(ask); }
  // Replaces the splash screen's life time and the minimise delay, for tests.
  void setTimings(int splashMs, int minimizeMs);
  // Windows that follow the main window's skin (the messages and actions boxes).
  void addSkinnedWindow(QWidget* window);

 Q_SIGNALS:
  void balloonShown(const QString& title, const QString& text, int timeoutMs);
  void firstShown();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool applySkin(const QString& entry);
  void buildTabs();
  void buildButtonBar();
  void buildTray();
  QMenu* buildApplicationMenu();
  void fillStatusMenu();
  // Says once that the own status cannot be changed when what it needs is missing.
  void tellOwnStatusUnreachable();
  void applyTabSettings();
  void buildSettingsDialog();
  void bringOperationTabToFront();
  void watchSession();
  // Redraws the connection tab, the tab pictures and the own status from the session.
  void showRoom();
  void firstShow();
  void showBalloon(const QString& title, const QString& text, int timeoutMs);
  void showAbout();
  void updateNicknameBoxVisibility();
  void showMessagesCounter();

  Application& application_;
  Session& session_;
  platform::Services services_;
  std::unique_ptr<PackEntryDialog> newEntryDialog_;
  std::unique_ptr<ActionsBoxWindow> actionsBox_;
  std::unique_ptr<ModerationLogWindow> moderationLog_;
  std::unique_ptr<PluginButtons> pluginButtons_;
  std::unique_ptr<MessagesBox> messagesBox_;
  std::unique_ptr<SettingsDialog> settingsDialog_;
  std::unique_ptr<ScriptLogWindow> scriptLog_;
  QToolButton* msgCount_ = nullptr;
  QToolButton* openMessages_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  zorva::ConnectionTab* connectionTab_ = nullptr;
  zorva::OperatorTab* operatorTab_ = nullptr;
  zorva::OwnerTab* ownerTab_ = nullptr;
  zorva::BanListTab* banListTab_ = nullptr;
  ServerHelpButton* serverHelp_ = nullptr;
  UserMenus* userMenus_ = nullptr;
  NicknameBox* nicknameBox_ = nullptr;
  zorva::GeolocationTab* geolocationTab_ = nullptr;
  QToolButton* appButton_ = nullptr;
  QToolButton* statusButton_ = nullptr;
  QMenu* appMenu_ = nullptr;
  QMenu* statusMenu_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  QMenu* trayMenu_ = nullptr;
  QTimer* minimizeTimer_ = nullptr;
  QList<QWidget*> skinned_;
  QString skin_;
  std::optional<SignOnState> shownSignOnState_;  // the sign-on state the connection tab showed last
  std::optional<ConnectionPanel::TabPicture> shownTabPicture_;  // the connection tab's picture shown last
  QString shownStatusPicture_;                                  // the name of the own-status picture shown last
  std::function<ExitChoice()> askExit_;
  int splashMs_ = 5000;
  bool exiting_ = false;
  bool toldOwnStatusUnreachable_ = false;
};

}  // namespace zorva
