/*
 * Builds the program's main window: a button bar with application, status, plug-in and messages
 * buttons and a nickname field, five tabs, and a tray icon. The constructor wires the parts in a
 * set order: the button bar first, then the tabs and the skin, the saved position, tab visibility,
 * the tray, the session's signals, and last the hidden dialogs. After that, session signals drive
 * the window: showRoom redraws the connection state, and other signals show, hide or switch
 * windows and tabs. The messages box, settings dialog, moderation log and script log are built on
 * first use, each held in a unique_ptr. Closing runs askExit_, which leads to exiting, hiding to
 * the tray, or nothing.
 */
#include "ui/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "app/plugin_host.h"
#include "app/script_host.h"
#include "app/session.h"
#include "automation/event_dispatcher.h"
#include "automation/event_names.h"
#include "automation/hot_keys.h"
#include "automation/notification_queue.h"
#include "link/client_link.h"
#include "messages/messages_box_logic.h"
#include "messages/site_addresses.h"
#include "moderation/actions_box.h"
#include "ui/moderation_log_window.h"
#include "moderation/ban_list_rules.h"
#include "moderation/owner_commands.h"
#include "moderation/reason_pack.h"
#include "moderation/role_commands.h"
#include "moderation/room_command_channel.h"
#include "moderation/server_info_commands.h"
#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "settings/window_place.h"
#include "shared/text_helpers.h"
#include "shared/version.h"
#include "translation/catalogs.h"
#include "ui/actions_box_window.h"
#include "ui/ban_list_tab.h"
#include "ui/connection_tab.h"
#include "ui/geolocation_tab.h"
#include "ui/messages_box.h"
#include "ui/nickname_box.h"
#include "ui/operator_tab.h"
#include "ui/owner_tab.h"
#include "ui/pack_entry_dialog.h"
#include "ui/pictures.h"
#include "ui/plugin_buttons.h"
#include "ui/screen_place.h"
#include "ui/script_log_window.h"
#include "ui/server_help_button.h"
#include "ui/settings_dialog.h"
#include "ui/skins.h"
#include "ui/splash_screen.h"
#include "ui/user_menus.h"
#include "ui/window_texts.h"
#include "web/geolocation.h"
#include "web/news_feed.h"
#include "web/update_check.h"
#include "ui/fitted_size.h"

namespace zorva {

namespace {

// Settings key for the window's position, read in the constructor and written by exitProgram.
const QString kPlace = QLatin1String(setting::kPosMainBox);

// A menu entry that opens a web page: the shown caption, the site whose address sitePage takes
// from the settings, and the path passed to sitePage with it.
struct Link {
  const char* caption;
  Site site;
  const char* path;
};

// Pages of the Camfrog web sites and of the maker, under the site addresses of
// the settings; ManyCam's two pages have fixed addresses.
const Link kCamfrogLinks[] = {
    {"Camfrog Website", Site::CamfrogMain, ""},
    {"Camfrog Blog", Site::CamfrogBlog, ""},
    {"Video Chat Rooms", Site::CamfrogRooms, ""},
    {"Users Directory", Site::CamfrogProfiles, ""},
    {"Camfrog Help", Site::CamfrogMain, "help.phtml"},
    {"Camfrog Translate", Site::CamfrogTranslate, ""},
    {"Camfrog Terms of Service", Site::CamfrogMain, "terms.phtml"},
};
// Every entry uses Site::Product, so these pages follow that site's configured address.
const Link kMakerLinks[] = {
    {"Zorva Website", Site::Product, ""},
    {"Zorva News", Site::Product, "news"},
    {"Zorva Forum", Site::Product, "forum"},
    {"Zorva Help", Site::Product, "help"},
    {"Download Zorva", Site::Product, "download/zorva"},
};
// Caption and full address pairs, opened as they stand without going through sitePage or the
// settings.
const char* const kManyCamLinks[][2] = {
    {"ManyCam Website", "https://manycam.com"},
    {"ManyCam Blog", "https://manycam.com/blog"},
};

}  // namespace

// askExit_ starts as a call to the free askExit with this window as parent; setExitQuestion can
// replace it.
MainWindow::MainWindow(Application& application, QWidget* parent)
    : QMainWindow(parent),
      application_(application),
      session_(application.session()),
      services_(application.services()),
      askExit_([this] { return askExit(this); }) {
  // The style until the stored one is applied at the first show (its tab
  // colour follows once the tabs exist).
  setObjectName(QStringLiteral("Zorva.Window"));
  // At this point tabs_ is still null and skinned_ is empty, so only the window itself takes the
  // start-up style.
  applySkin(Skins::initialEntry());
  // Caption and window.
  setWindowTitle(QStringLiteral("Zorva ") + programVersion() + (flags().cloud ? QStringLiteral(" [C]") : QString()));
  // Stays above other windows, shows a caption help button (handled in event()) and, as a tool
  // window, has no taskbar entry.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint);
  setWindowFlag(Qt::Tool);  // no taskbar button: the tray icon is the way back
  setWindowIcon(Pictures::programIcon());

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  buildButtonBar();
  // appButton_ exists only after buildButtonBar, and its parent is the bar widget, so the bar is
  // added through it.
  layout->addWidget(appButton_->parentWidget());
  // Tabs.
  buildTabs();
  // Stretch factor 1 gives the tabs all extra height.
  layout->addWidget(tabs_, 1);
  // Applied again now that the tabs exist, so each page takes the skin's tab background colour.
  applySkin(skin_);
  setCentralWidget(central);
  setFixedSizeToFit(*this, QSize(920, 390));
  // The place it had when the program last ended, if a screen still shows it.
  if (const std::optional<QRect> place = placeOnSomeScreen(readWindowPlace(session_.settings(), kPlace)))
    move(place->topLeft());
  // What the settings show or hide.
  applyTabSettings();
  buildTray();
  // The window's own texts in the chosen language.
  translateWindow(this, translation::kMainWindowDomain);
  // The session's signals are connected here, before the actions box exists, so the lambdas that
  // use actionsBox_ only work once it is created below.
  watchSession();
  // The other windows, created hidden: the "New entry" dialog, then the actions box.
  const QString language = session_.settings().read(setting::language);
  // Created before the settings dialog, whose entry editor lambda calls newEntryDialog_->edit.
  newEntryDialog_ = std::make_unique<PackEntryDialog>(this);
  translateNewWindow(newEntryDialog_.get(), translation::kPackEntryDomain, language);
  actionsBox_ = std::make_unique<ActionsBoxWindow>(session_.actionsBox(), session_.roles(), session_.pack(), this);
  // Makes the actions box a separate top-level window although this window is its parent.
  actionsBox_->setWindowFlag(Qt::Window);
  translateNewWindow(actionsBox_.get(), translation::kActionsBoxDomain, language);
  addSkinnedWindow(actionsBox_.get());
  // The messages box is built when first opened.
  // The moderation log window is built when first opened.
  connect(actionsBox_.get(), &ActionsBoxWindow::moderationLogRequested, this, [this] { moderationLogWindow()->open(); });
  // Every change of the unread counter in the messages logic updates the red counter button.
  connect(&session_.messagesBox(), &MessagesBoxLogic::counterChanged, this, &MainWindow::showMessagesCounter);
  // The settings dialog is built when first opened.
  connect(pluginButtons_->openSettingsAction(), &QAction::triggered, this, [this] { settingsDialog()->ShowSettings(); });

  // Single-shot, started only by firstShow; the minimise setting is read at timeout, so a setting
  // changed in the first second still counts; setTimings can change the 1000 ms.
  minimizeTimer_ = new QTimer(this);
  minimizeTimer_->setSingleShot(true);
  minimizeTimer_->setInterval(1000);
  connect(minimizeTimer_, &QTimer::timeout, this, [this] {
    if (session_.settings().read(setting::minimize)) hideToTray();
  });
}

// The signal sources are disconnected first so no slot runs on members that are being destroyed.
MainWindow::~MainWindow() {
  // The link's last signals (its socket closing) must not reach a window that
  // is half gone.
  application_.disconnect(this);
  session_.disconnect(this);
  session_.messagesBox().disconnect(this);
  // Each window is also a Qt child of this one; deleting it through its pointer first takes it out
  // of the children list, so Qt's child cleanup does not delete it a second time.
  scriptLog_.reset();
  settingsDialog_.reset();
  messagesBox_.reset();
  actionsBox_.reset();
  // takeCentralWidget hands ownership back; deleting it destroys the bar and the tabs, which the
  // layouts reparented into the central widget, while the rest of the window is still intact.
  delete takeCentralWidget();
}

// Tabs that need the current nickname get a lambda reading nicknameBox_ at call time, because the
// value changes as the user types.
void MainWindow::buildTabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("pager"));
  connectionTab_ =
      new zorva::ConnectionTab(services_.shell, sitePage(session_.settings(), Site::CamfrogDownload, QString()), tabs_);
  operatorTab_ = new zorva::OperatorTab(
      session_.entries(), session_.ads(), session_.pack(), session_.settings(), flags().cloud,
      [this] { return nicknameBox_->text(); }, tabs_);
  ownerTab_ = new zorva::OwnerTab(session_.owner(), session_.settings(), tabs_);
  banListTab_ = new zorva::BanListTab(
      session_.banList(), [this] { return nicknameBox_->text(); }, tabs_);
  // The user menus and the server help button belong to the operator tab and are placed there, not
  // on the tab bar.
  serverHelp_ =
      new ServerHelpButton(session_.serverInfo(), session_.settings(), services_.shell, flags().cloud, operatorTab_);
  const auto nickname = [this] { return nicknameBox_->text(); };
  userMenus_ = new UserMenus(session_.roles(), session_.settings(), nickname, operatorTab_);
  // Each addWidget adds a column, so columnCount() after the first call puts the help button right
  // of the user menus in row 0; without a grid layout both stay unplaced.
  if (auto* grid = qobject_cast<QGridLayout*>(operatorTab_->layout())) {
    grid->addWidget(userMenus_, 0, grid->columnCount());
    grid->addWidget(serverHelp_, 0, grid->columnCount());
  }
  // The owner tab's "User Status" button opens the same menu as the moderator tab's.
  auto* ownerStatus = new QToolButton(ownerTab_);
  ownerStatus->setObjectName(QStringLiteral("ownerUserStatus"));
  ownerStatus->setText(QStringLiteral("User Status"));
  ownerStatus->setMinimumSize(96, 40);
  ownerStatus->setToolTip(
      QStringLiteral("<b>User Status</b><br>Set user status (color/role), or demote selected user."));
  auto* ownerStatusMenu = new QMenu(ownerStatus);
  // Ignored while the nickname is blank after trimming; the menu is rebuilt on every click so it
  // follows the current roles and nickname, then pops up at the cursor.
  connect(ownerStatus, &QToolButton::clicked, this, [this, ownerStatusMenu, nickname] {
    if (trimText(nickname()).isEmpty()) return;
    ownerStatusMenu->clear();
    fillUserStatusMenu(ownerStatusMenu, session_.roles(), nickname, ownerStatusMenu);
    ownerStatusMenu->popup(QCursor::pos());
  });
  ownerTab_->setUserStatusButton(ownerStatus);
  geolocationTab_ = new zorva::GeolocationTab(
      session_.geolocation(), [this] { return nicknameBox_->text(); }, tabs_);

  // The page order must match the Tab enum (ConnectionTab is 0, GeolocationTab is 4), because the
  // code addresses tabs by those indices.
  QWidget* pages[] = {connectionTab_, operatorTab_, ownerTab_, banListTab_, geolocationTab_};
  const char* captions[] = {"Connection", "Operator", "Owner", "Ban List", "Geolocation"};
  for (int i = 0; i < 5; ++i) {
    pages[i]->setAutoFillBackground(true);
    tabs_->addTab(pages[i], QString::fromLatin1(captions[i]));
  }
  // Shows the disconnected picture until showRoom sets the one the panel asks for.
  tabs_->setTabIcon(ConnectionTab, Pictures::tab(Pictures::TabPicture::Disconnected));
  tabs_->setCurrentIndex(ConnectionTab);
  // The moderation tabs stay disabled until showRoom sees panel.moderationTabsEnabled.
  for (int tab : {OperatorTab, OwnerTab, BanListTab, GeolocationTab}) tabs_->setTabEnabled(tab, false);
  connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::updateNicknameBoxVisibility);
}

// The nickname field shows on every tab except the connection tab.
void MainWindow::updateNicknameBoxVisibility() { nicknameBox_->setVisible(tabs_->currentIndex() != ConnectionTab); }

// Only three tabs can be hidden; the connection and operator tabs stay visible. The ban list tab
// is hidden in cloud mode whatever its setting says.
void MainWindow::applyTabSettings() {
  const SettingsStore& settings = session_.settings();
  const bool hints = settings.read(setting::showhints);
  setProperty("showHints", hints);
  tabs_->setTabVisible(BanListTab, !flags().cloud && settings.read(setting::tabbanlist));
  tabs_->setTabVisible(OwnerTab, settings.read(setting::tabowner));
  tabs_->setTabVisible(GeolocationTab, settings.read(setting::tabgeo));
}

// Built on the first call, then the same dialog is returned.
SettingsDialog* MainWindow::settingsDialog() {
  if (!settingsDialog_) buildSettingsDialog();
  return settingsDialog_.get();
}

// The dialog edits pack entries through the shared "New entry" dialog. Applying runs
// ApplySettings, a reloaded pack refills the actions box's reasons, and cancelling returns to the
// operator tab.
void MainWindow::buildSettingsDialog() {
  settingsDialog_ = std::make_unique<SettingsDialog>(
      session_, session_.settings(), flags().cloud, application_.userFacing().prompts(),
      [this](const QString& caption, const PackEntry& entry) { return newEntryDialog_->edit(caption, entry); }, this);
  connect(settingsDialog_.get(), &SettingsDialog::applyRequested, this, &MainWindow::ApplySettings);
  connect(settingsDialog_.get(), &SettingsDialog::packReloaded, this, [this] { actionsBox_->refillReasons(); });
  connect(settingsDialog_.get(), &SettingsDialog::cancelled, this, &MainWindow::bringOperationTabToFront);
  // The news panel asks for the feed each time the window is shown.
  connect(settingsDialog_.get(), &SettingsDialog::newsWanted, &session_.news(), &NewsFeed::fetch);
  connect(&session_.news(), &NewsFeed::newsReady, settingsDialog_.get(), &SettingsDialog::showNews);
  translateNewWindow(settingsDialog_.get(), translation::kSettingsDomain, session_.settings().read(setting::language));
}

// Only switches while the operator tab is enabled, so when no moderation is possible the current
// tab stays.
void MainWindow::bringOperationTabToFront() {
  if (tabs_->isTabEnabled(OperatorTab)) tabs_->setCurrentIndex(OperatorTab);
}

// The application's part (notifications and hotkeys) runs first, then each tab and menu rereads
// its settings.
void MainWindow::ApplySettings() {
  // The notification service's registration and the hotkeys.
  application_.applySettings();
  // The operation tab.
  bringOperationTabToFront();
  // The tabs, the hints and the ban button.
  applyTabSettings();
  operatorTab_->applySettings();
  ownerTab_->applySettings();
  userMenus_->applySettings();
  serverHelp_->applySettings();
  // Turning hints off clears the status tooltip at once; turning them on brings it back at the
  // next showRoom.
  if (!session_.settings().read(setting::showhints)) statusButton_->setToolTip(QString());
  // The user list's selection mode.
  nicknameBox_->applySelectionMode(session_.settings().read(setting::bulkcmdSelection), false);
}

void MainWindow::buildButtonBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  appButton_ = new QToolButton(bar);
  appButton_->setObjectName(QStringLiteral("applicationButton"));
  appButton_->setText(QStringLiteral("Zorva"));
  appButton_->setIcon(Pictures::programIcon());
  appButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  appButton_->setPopupMode(QToolButton::InstantPopup);
  // statusMenu_ is created before buildApplicationMenu, which adds it as a submenu, so the same
  // menu opens from the status button and the application menu.
  statusMenu_ = new QMenu(this);
  statusMenu_->setObjectName(QStringLiteral("statusMenu"));
  keepUntranslated(statusMenu_);  // its texts are built at run time, in the chosen language
  appMenu_ = buildApplicationMenu();
  appButton_->setMenu(appMenu_);
  row->addWidget(appButton_);
  statusButton_ = new QToolButton(bar);
  statusButton_->setObjectName(QStringLiteral("statusButton"));
  statusButton_->setPopupMode(QToolButton::InstantPopup);
  keepUntranslated(statusButton_);
  statusButton_->setAccessibleName(_("Own status"));
  statusButton_->setMenu(statusMenu_);
  row->addWidget(statusButton_);
  fillStatusMenu();
  // Created here because the constructor later connects its openSettingsAction.
  pluginButtons_ = std::make_unique<PluginButtons>(bar, this);
  row->addWidget(pluginButtons_->pluginsButton());
  row->addWidget(pluginButtons_->settingsButton());
  openMessages_ = new QToolButton(bar);
  openMessages_->setObjectName(QStringLiteral("openMessagesBox"));
  openMessages_->setText(QStringLiteral("Messages"));
  openMessages_->setToolTip(QStringLiteral("Open messages box"));
  connect(openMessages_, &QToolButton::clicked, this, &MainWindow::openMessagesBox);
  row->addWidget(openMessages_);
  // Unread messages: hidden until one arrives while the box is not active.
  msgCount_ = new QToolButton(bar);
  msgCount_->setObjectName(QStringLiteral("msgCount"));
  msgCount_->setText(QStringLiteral("0"));
  keepUntranslated(msgCount_);
  msgCount_->setToolTip(_("Unread messages"));
  msgCount_->setAccessibleName(_("Unread messages"));
  msgCount_->setStyleSheet(
      QStringLiteral("QToolButton#msgCount { background-color: red; color: white; font-weight: bold; border: none;"
                     " border-radius: 3px; padding: 1px 5px; }"
                     "QToolButton#msgCount:hover { background-color: orange; }"));
  msgCount_->setVisible(false);
  connect(msgCount_, &QToolButton::clicked, this, &MainWindow::openMessagesBox);
  row->addWidget(msgCount_);
  row->addStretch(1);
  // Hidden until a tab other than the connection tab is current.
  nicknameBox_ = new NicknameBox(session_.users(), bar);
  nicknameBox_->setSpeaker([this] { return session_.state().speaker; });
  nicknameBox_->setFixedWidth(300);
  nicknameBox_->setVisible(false);
  // Edits can arrive before the constructor has built the actions box, hence the null checks.
  connect(nicknameBox_, &NicknameBox::textEdited, this, [this](const QString& trimmed) {
    if (actionsBox_) actionsBox_->setTargetText(trimmed);
    if (geolocationTab_) geolocationTab_->fieldChanged(trimmed);
  });
  // Enter looks the field up on the geolocation tab and searches for it on the others.
  connect(nicknameBox_, &NicknameBox::enterPressed, this, [this] {
    if (tabs_->currentIndex() == GeolocationTab) {
      geolocationTab_->lookupButton()->click();
    } else {
      geolocationTab_->searchButton()->click();
    }
  });
  row->addWidget(nicknameBox_);
}

// The menu is cleared first so refilling it never doubles entries; each action keeps its own
// status value by copy.
void MainWindow::fillStatusMenu() {
  statusMenu_->clear();
  for (const OwnStatusMenuEntry& entry : ownStatusMenuEntries()) {
    QAction* action = statusMenu_->addAction(Pictures::icon(entry.picture), entry.title);
    action->setToolTip(entry.note);
    action->setStatusTip(entry.note);
    const int value = entry.value;
    // After each request the user may be told, once, that the status change cannot reach the
    // client.
    connect(action, &QAction::triggered, this, [this, value] {
      session_.link().requestOwnStatus(value);
      tellOwnStatusUnreachable();
    });
  }
  statusMenu_->setToolTipsVisible(true);
}

// Returns when nothing is missing or the message was already shown; the flag is set only when a
// message is shown, so it shows at most once per window.
void MainWindow::tellOwnStatusUnreachable() {
  using Missing = platform::ClientStatusWindow::Missing;
  const Missing missing = services_.clientStatusWindow.missing();
  if (missing == Missing::Nothing || toldOwnStatusUnreachable_) return;
  toldOwnStatusUnreachable_ = true;
  const QString text =
      missing == Missing::Wine
          ? _("Zorva cannot change your status in the Camfrog client under Wine: Wine is not installed.")
          : _("Zorva cannot change your status in the Camfrog client under Wine: its helper program "
              "zorva-client-status.exe is missing. Reinstall Zorva.");
  // Opened without blocking and deleted when closed, so the status request is not held up.
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Zorva"), text, QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("ownStatusUnreachable"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

// Built once on the first call; later calls reuse it and bring it to the front.
void MainWindow::openScriptLog() {
  if (!scriptLog_) {
    scriptLog_ = std::make_unique<ScriptLogWindow>(session_.scripts().runs(), services_.shell, this);
    addSkinnedWindow(scriptLog_.get());
  }
  scriptLog_->show();
  scriptLog_->raise();
  scriptLog_->activateWindow();
}

QMenu* MainWindow::buildApplicationMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("applicationMenu"));
  // The menu's entry for the shared status menu, named so it can be found.
  QAction* status = menu->addMenu(statusMenu_);
  status->setObjectName(QStringLiteral("statusSubmenu"));
  menu->addAction(QStringLiteral("Actions Box..."), this, [this] { actionsBox_->openFromMenu(); });
  menu->addAction(QStringLiteral("Moderation Log..."), this, [this] { moderationLogWindow()->open(); });
  QAction* messages = menu->addAction(QStringLiteral("Message Box..."), this, &MainWindow::openMessagesBox);
  // Ctrl+M opens the messages box wherever the main window has the focus.
  messages->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  // The action is also added to the window, so Ctrl+M works while the menu is closed.
  addAction(messages);
  menu->addAction(QStringLiteral("Check for updates..."), this,
                  [this] { session_.updateCheck().CheckForUpdates(true); });
  QAction* scriptLog = menu->addAction(QStringLiteral("Script Log..."), this, &MainWindow::openScriptLog);
  scriptLog->setObjectName(QStringLiteral("scriptLogEntry"));
  menu->addAction(QStringLiteral("About Zorva..."), this, &MainWindow::showAbout);
  menu->addSeparator();

  // Generic over both Link arrays; the address is built from the settings at click time, so a
  // changed site address is used without rebuilding the menu.
  auto addLinks = [this](QMenu* submenu, const auto& links) {
    for (const Link& link : links) {
      const Site site = link.site;
      const QString path = QString::fromLatin1(link.path);
      submenu->addAction(QString::fromLatin1(link.caption), this, [this, site, path] {
        OpenInBrowser(services_.shell, sitePage(session_.settings(), site, path));
      });
    }
  };
  addLinks(menu->addMenu(QStringLiteral("Camfrog Video Chat")), kCamfrogLinks);
  QMenu* manyCam = menu->addMenu(QStringLiteral("ManyCam"));
  for (const auto& link : kManyCamLinks) {
    const QString address = QString::fromLatin1(link[1]);
    manyCam->addAction(QString::fromLatin1(link[0]), this,
                       [this, address] { OpenInBrowser(services_.shell, address); });
  }
  addLinks(menu->addMenu(QStringLiteral("Zorva/Tarnbeck")), kMakerLinks);

  QMenu* skins = menu->addMenu(QStringLiteral("Skins"));
  skins->setObjectName(QStringLiteral("skinsMenu"));
  skins->setToolTip(QStringLiteral("Select a skin in the list below"));
  skins->addSection(QStringLiteral("Select a skin in the list below"));
  // A QActionGroup is exclusive by default, so at most one skin is checked.
  auto* group = new QActionGroup(skins);
  for (const QString& entry : Skins::entries()) {
    QAction* action = skins->addAction(entry, this, [this, entry] { chooseSkin(entry); });
    action->setCheckable(true);
    action->setObjectName(QStringLiteral("skin:") + entry);
    group->addAction(action);
  }
  // The check marks are set each time the menu opens, so they follow skin_ however it was changed;
  // if skin_ matches no entry, none is checked.
  connect(skins, &QMenu::aboutToShow, this, [this, skins] {
    for (QAction* action : skins->actions())
      action->setChecked(action->objectName() == QStringLiteral("skin:") + skin_);  // the text may be translated
  });

  menu->addSeparator();
  // Hide only hides, while Exit goes through closeEvent and so asks the exit question.
  menu->addAction(QStringLiteral("Hide"), this, &MainWindow::hideToTray);
  menu->addAction(QStringLiteral("Exit"), this, &QWidget::close);
  return menu;
}

// A plain click (Trigger) toggles the window; the right-click menu comes from setContextMenu.
void MainWindow::buildTray() {
  tray_ = new QSystemTrayIcon(Pictures::programIcon(), this);
  tray_->setToolTip(QStringLiteral("Zorva"));
  trayMenu_ = new QMenu(this);
  trayMenu_->addAction(QStringLiteral("About Zorva..."), this, &MainWindow::showAbout);
  trayMenu_->addSeparator();
  trayMenu_->addAction(QStringLiteral("Hide/Show Zorva"), this, &MainWindow::toggleShown);
  trayMenu_->addAction(QStringLiteral("Exit Zorva"), this, &QWidget::close);
  tray_->setContextMenu(trayMenu_);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) trayClicked();
  });
  tray_->show();
}

// Sets the splash time used by firstShow and the minimise timer's delay.
void MainWindow::setTimings(int splashMs, int minimizeMs) {
  splashMs_ = splashMs;
  minimizeTimer_->setInterval(minimizeMs);
}

// The new window takes the current skin at once and is included in every later applySkin.
void MainWindow::addSkinnedWindow(QWidget* window) {
  skinned_.append(window);
  Skins::dress(skin_, window);
}

// Entering What's This mode is left at once, so the cursor does not stay in that mode, and the
// online help opens; returning true consumes the event.
bool MainWindow::event(QEvent* event) {
  // The caption's help button opens the online help instead of the
  // context-help mode.
  if (event->type() == QEvent::EnterWhatsThisMode) {
    QWhatsThis::leaveWhatsThisMode();
    OpenInBrowser(services_.shell, sitePage(session_.settings(), Site::Product, QStringLiteral("help")));
    return true;
  }
  return QMainWindow::event(event);
}

// The session is told of every hide and show so it knows whether the window is visible.
void MainWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  session_.setMainWindowHidden(true);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  session_.setMainWindowHidden(false);
  // firstShow runs on a show while the application reports start-up unfinished; finishStartup is
  // called inside it.
  if (!application_.startupFinished()) firstShow();
}

// Applies the stored skin, shows the splash, finishes start-up with plug-in lines on the splash,
// then starts the minimise timer and emits firstShown.
void MainWindow::firstShow() {
  // The chosen skin (the desktop's for a user who never chose one) replaces the start-up style.
  applySkin(Skins::chosen(session_.settings()));
  // The splash screen, with what start-up has loaded.
  auto* splash = new SplashScreen(splashMs_);
  splash->show();
  // The pack line appears only when start-up loaded a pack.
  if (!application_.loadedPack().isEmpty())
    splash->addLine(
        QStringLiteral("<img src=\"%1\"> Pack <i>'%2'</i> loaded")
            .arg(Pictures::address(QStringLiteral("Pack")).toHtmlEscaped(), application_.loadedPack().toHtmlEscaped()));
  // The user list's selection mode.
  nicknameBox_->applySelectionMode(session_.settings().read(setting::bulkcmdSelection), true);
  // The rest of the start-up: hotkeys, plug-ins (each named on the splash
  // screen), the notification service, the start-up event, the update check.
  const QMetaObject::Connection plugins =
      connect(&application_, &Application::pluginLoaded, splash, [splash](const PluginListing& plugin) {
        const QString line = QStringLiteral("<IMG src=\"idx:1\"> Plugin <i>'") + plugin.name.toHtmlEscaped() +
                             QStringLiteral("'</i> loaded");
        splash->addLine(QString(line).replace(QStringLiteral("idx:1"), Pictures::address(QStringLiteral("Pack"))));
        QApplication::processEvents();
        QThread::msleep(10);
      });
  application_.finishStartup();
  // Disconnected right after, so only the plug-ins loaded during start-up are listed on the
  // splash.
  disconnect(plugins);
  // The minimise timer.
  minimizeTimer_->start();
  Q_EMIT firstShown();
}

// The reason lists and plug-in menu items are filled when their start-up step reports done, not at
// construction.
void MainWindow::watchSession() {
  // The reason pack's lists and the plug-ins' menu items, once loaded.
  connect(&application_, &Application::stepDone, this, [this](Application::Step step) {
    if (step == Application::Step::ReasonPack) actionsBox_->refillReasons();
    if (step == Application::Step::Plugins) pluginButtons_->addActions(session_.plugins().menuActions());
  });
  connect(&session_, &Session::roomChanged, this, &MainWindow::showRoom);
  connect(&session_, &Session::mainWindowCaptionRequested, this, &QWidget::setWindowTitle);
  connect(&session_, &Session::nicknameRequested, this,
          [this](const QString& nickname) { nicknameBox_->setText(nickname); });
  connect(&session_, &Session::pageRequested, this,
          [this](MainPage page) { tabs_->setCurrentIndex(page == MainPage::Operator ? OperatorTab : ConnectionTab); });
  connect(&session_, &Session::actionsBoxToggleRequested, this, [this] { actionsBox_->toggleBox(); });
  connect(&session_, &Session::mainWindowVisibilityRequested, this,
          [this](bool visible) { visible ? bringToFront() : hideToTray(); });
  connect(&session_, &Session::actionsBoxVisibilityRequested, this,
          [this](bool visible) { visible ? actionsBox_->showBox() : actionsBox_->hideBox(); });
  connect(&session_, &Session::settingsRequested, this, [this] { settingsDialog()->ShowSettings(); });
}

// Redraws from the session's panel; the cached values keep it from resetting icons and the tab on
// every redraw.
void MainWindow::showRoom() {
  const ConnectionPanel& panel = session_.panel();
  // Signing on shows the "Camfrog" page again, whichever page the user looked at.
  const bool signedOn =
      session_.state().signOnState == SignOnState::Connected && shownSignOnState_ != SignOnState::Connected;
  shownSignOnState_ = session_.state().signOnState;
  connectionTab_->show(panel, signedOn);
  // The pictures are set only when they change: the room is redrawn after every read.
  if (shownTabPicture_ != panel.tabPicture) {
    shownTabPicture_ = panel.tabPicture;
    switch (panel.tabPicture) {
      case ConnectionPanel::TabPicture::Male:
        tabs_->setTabIcon(ConnectionTab, Pictures::tab(Pictures::TabPicture::Male));
        break;
      case ConnectionPanel::TabPicture::Female:
        tabs_->setTabIcon(ConnectionTab, Pictures::tab(Pictures::TabPicture::Female));
        break;
      case ConnectionPanel::TabPicture::Disconnected:
        tabs_->setTabIcon(ConnectionTab, Pictures::tab(Pictures::TabPicture::Disconnected));
        break;
    }
  }
  // All four moderation tabs are enabled or disabled together, and disabling them moves the user
  // to the connection tab.
  for (int tab : {OperatorTab, OwnerTab, BanListTab, GeolocationTab})
    tabs_->setTabEnabled(tab, panel.moderationTabsEnabled);
  if (!panel.moderationTabsEnabled) tabs_->setCurrentIndex(ConnectionTab);
  // The own status: one picture for the status buttons, the submenu caption and the hint.
  const OwnStatusDisplay& status = panel.ownStatus;
  // An empty picture name falls back to "Online", and the icon is reset only when the name
  // changes.
  const QString pictureName = status.picture.isEmpty() ? QStringLiteral("Online") : status.picture;
  if (pictureName != shownStatusPicture_) {
    shownStatusPicture_ = pictureName;
    const QIcon picture = Pictures::icon(pictureName);
    statusButton_->setIcon(picture);
    statusMenu_->menuAction()->setIcon(picture);
  }
  const bool hints = session_.settings().read(setting::showhints);
  // The hint follows the hints setting on every redraw, and the menu entries follow
  // entriesEnabled.
  statusButton_->setToolTip(hints ? status.hint : QString());
  statusMenu_->setTitle(status.menuCaption);
  for (QAction* action : statusMenu_->actions()) action->setEnabled(status.entriesEnabled);
}

// Returns false and changes nothing, not even skin_, when Skins::apply fails for this entry.
bool MainWindow::applySkin(const QString& entry) {
  QList<QWidget*> windows{this};
  windows += skinned_;
  if (!Skins::apply(entry, windows)) return false;
  skin_ = entry;
  // Whenever a style is applied, the window takes the tab background colour of the style.
  if (tabs_) {
    const QColor background = Skins::tabBackground(entry);
    for (int i = 0; i < tabs_->count(); ++i) {
      QWidget* page = tabs_->widget(i);
      QPalette palette;  // none of its own: the window's, as it changes
      // With a valid colour the page's palette gets it as its Window colour, which its background
      // fill then shows.
      if (background.isValid()) {
        palette = page->palette();
        palette.setColor(QPalette::Window, background);
      }
      page->setPalette(palette);
    }
  }
  return true;
}

// The skin is stored only when applying it succeeded.
void MainWindow::chooseSkin(const QString& entry) {
  if (!applySkin(entry)) return;
  Skins::store(session_.settings(), entry);
}

// Emits balloonShown with the same title, text and time, so listeners can see what the tray
// showed.
void MainWindow::showBalloon(const QString& title, const QString& text, int timeoutMs) {
  tray_->showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
  Q_EMIT balloonShown(title, text, timeoutMs);
}

// Every hide shows a 5000 ms balloon saying how to get the window back.
void MainWindow::hideToTray() {
  hide();
  showBalloon(_("Zorva is hidden"), _("To have it back, click or right-click on the Zorva icon in the tray area."),
              5000);
}

void MainWindow::toggleShown() {
  if (isVisible()) {
    hideToTray();
  } else {
    show();
    raise();
    activateWindow();
  }
}

void MainWindow::trayClicked() { toggleShown(); }

// A minimised window is restored first, since show() alone leaves it minimised.
void MainWindow::bringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

// Built on first use with the main window's translation domain, then skinned.
ModerationLogWindow* MainWindow::moderationLogWindow() {
  if (!moderationLog_) {
    moderationLog_ = std::make_unique<ModerationLogWindow>(session_, this);
    translateNewWindow(moderationLog_.get(), translation::kMainWindowDomain,
                       session_.settings().read(setting::language));
    addSkinnedWindow(moderationLog_.get());
  }
  return moderationLog_.get();
}

// Built on first use; its nickname field gets the same speaker getter as the main one.
MessagesBox* MainWindow::messagesBox() {
  if (!messagesBox_) {
    messagesBox_ = std::make_unique<MessagesBox>(session_.messagesBox(), session_.users(), session_.settings(),
                                                 services_.shell, this);
    translateNewWindow(messagesBox_.get(), translation::kMessagesBoxDomain,
                       session_.settings().read(setting::language));
    messagesBox_->nickname()->setSpeaker([this] { return session_.state().speaker; });
    addSkinnedWindow(messagesBox_.get());
  }
  return messagesBox_.get();
}

void MainWindow::openMessagesBox() { messagesBox()->open(); }

void MainWindow::showMessagesCounter() {
  const MessagesBoxLogic& box = session_.messagesBox();
  // Both the caption and the visibility come from the messages logic.
  msgCount_->setText(box.counterCaption());
  msgCount_->setVisible(box.counterVisible());
}

// Modal: exec() blocks until the box is closed.
void MainWindow::showAbout() {
  QMessageBox box(QMessageBox::Information, _("About Zorva"), QStringLiteral("<h3>Zorva %1</h3>").arg(programVersion()),
                  QMessageBox::Ok, this);
  box.setIconPixmap(Pictures::programIcon().pixmap(48, 48));
  box.setInformativeText(_("A companion for Camfrog room operators."));
  box.exec();
}

// exiting_ makes repeated calls do nothing; the position is written before quitting and is read
// back at the next start.
void MainWindow::exitProgram() {
  if (exiting_) return;
  exiting_ = true;
  // pos() and move() both use the frame's top-left corner, so the stored place matches what the
  // constructor restores.
  writeWindowPlace(session_.settings(), kPlace, QRect(pos(), size()));
  QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Once exiting, closes go straight to the base handler without asking again.
  if (exiting_) return QMainWindow::closeEvent(event);
  switch (askExit_()) {
    case ExitChoice::Exit:
      // Accepted before exitProgram, which saves the place and ends the event loop.
      event->accept();
      exitProgram();
      return;
    case ExitChoice::Hide:
      // Ignoring the close keeps the window alive, so it can be hidden to the tray.
      event->ignore();
      hideToTray();
      return;
    case ExitChoice::Cancel: event->ignore(); return;
  }
}

}  // namespace zorva
