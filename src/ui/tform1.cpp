/*
 * Builds and runs the main window: a button bar whose application menu holds links, skins, Hide
 * and Exit, a tab pager, and a tray icon with its own menu. The constructor reads the command line
 * first, so flags_ (such as cloud) already shape the caption and tab visibility, and then it
 * applies a start-up skin. The first showEvent swaps in the stored skin, opens the splash and
 * starts the one-shot minimize timer. Skins go to this window and to every window registered with
 * addSkinnedWindow, and closing asks askExit_ whether to exit, hide to the tray or cancel.
 */
#include "ui/tform1.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/program_record.h"
#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "ui/pictures.h"
#include "ui/skins.h"
#include "ui/splash_screen.h"

namespace zorva {

namespace {

// The settings section that holds the hint, tab and minimize options.
const QString kSettings = QStringLiteral("Settings");

// A fresh store is opened at each call, so each read sees the value stored at that moment.
RegistryStore settingsStore() { return RegistryStore(RegistryStore::settingsKey()); }

// A menu entry: its caption and the address its action opens in the browser, both Latin-1 text.
struct Link {
  const char* caption;
  const char* address;
};

// Pages of the Camfrog web site, of ManyCam, and of the maker.
const Link kCamfrogLinks[] = {
    {"Camfrog Home", "https://www.camfrog.com"},
    {"Download Camfrog", "https://www.camfrog.com/download"},
    {"Camfrog Pro", "https://www.camfrog.com/pro"},
    {"Camfrog Rooms", "https://www.camfrog.com/rooms"},
    {"Camfrog Help", "https://www.camfrog.com/help"},
    {"Camfrog Blog", "https://blog.camfrog.com"},
    {"Camfrog Support", "https://www.camfrog.com/support"},
};
const Link kManyCamLinks[] = {
    {"ManyCam Home", "https://manycam.com"},
    {"Download ManyCam", "https://manycam.com/download"},
};
const Link kMakerLinks[] = {
    {"Zorva Home", "https://zorva.tarnbeck.net"},
    {"Zorva Help", "https://zorva.tarnbeck.net/help"},
};

}  // namespace

// Parameters are processed before anything else because flags_.cloud decides the caption and
// whether the ban-list tab may show.
TForm1::TForm1(platform::Services services, const QStringList& parameters, QWidget* parent)
    : QMainWindow(parent), services_(services), askExit_([this] { return AskExit(this); }) {
  // 1. The command line.
  for (const QString& parameter : parameters) processParameter(parameter);
  // 2. The style until the stored one is applied at the first show.
  setObjectName(QStringLiteral("Zorva.Window"));
  // The start-up entry is applied at once and kept in skin_, so windows added before the first
  // show get the same style.
  Skins::apply(Skins::initialEntry(), {this});
  skin_ = Skins::initialEntry();
  // 5. Caption and window.
  setWindowTitle(flags_.cloud ? QStringLiteral("Zorva 6.3 [C]") : QStringLiteral("Zorva 6.3"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint);
  setWindowIcon(QIcon(programFolder() + QStringLiteral("/icon.png")));

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  buildButtonBar();
  // The widget added here is the bar that buildButtonBar made as the button's parent, so
  // buildButtonBar must run before this line.
  layout->addWidget(appButton_->parentWidget());
  // 7. Tabs.
  buildTabs();
  layout->addWidget(tabs_, 1);
  setCentralWidget(central);
  setFixedSize(920, 390);
  // 8. What the settings show or hide.
  applyTabSettings();
  buildTray();
  // 9. The program record.
  WriteProgramRecord(QDateTime::currentDateTime(), programFileFolder());

  minimizeTimer_ = new QTimer(this);
  minimizeTimer_->setSingleShot(true);
  minimizeTimer_->setInterval(1000);
  // Reads "minimize" when the timer fires, not at construction, so a change made before then
  // counts; the default is not to hide.
  connect(minimizeTimer_, &QTimer::timeout, this, [this] {
    if (settingsStore().readBool(kSettings, QStringLiteral("minimize"), false)) hideToTray();
  });
}

TForm1::~TForm1() = default;

void TForm1::processParameter(const QString& parameter) {
  // A script path from the command line is run only when runScript_ is set; otherwise the path is
  // dropped.
  ProcessParameter(parameter, flags_, [this](const QString& path) {
    if (runScript_) runScript_(path);
  });
}

void TForm1::buildTabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("pager"));
  const char* captions[] = {"Connection", "Operator", "Owner", "Ban List", "Geolocation"};
  for (const char* caption : captions) {
    auto* page = new QWidget(tabs_);
    // Filled backgrounds let the Window colour that chooseSkin puts in each page's palette show.
    page->setAutoFillBackground(true);
    tabs_->addTab(page, QString::fromLatin1(caption));
  }
  tabs_->setTabIcon(ConnectionTab, Pictures::tab(Pictures::TabPicture::Disconnected));
  tabs_->setCurrentIndex(ConnectionTab);
  // The tab constants index the caption order above, so the two must agree; only the connection
  // tab starts enabled.
  for (int tab : {OperatorTab, OwnerTab, BanListTab, GeolocationTab}) tabs_->setTabEnabled(tab, false);
}

void TForm1::applyTabSettings() {
  const RegistryStore settings = settingsStore();
  const bool hints = settings.readBool(kSettings, QStringLiteral("showhints"), true);
  setProperty("showHints", hints);
  // In cloud mode the ban-list tab stays hidden whatever the setting says; each setting defaults
  // to shown.
  tabs_->setTabVisible(BanListTab, !flags_.cloud && settings.readBool(kSettings, QStringLiteral("tabbanlist"), true));
  tabs_->setTabVisible(OwnerTab, settings.readBool(kSettings, QStringLiteral("tabowner"), true));
  tabs_->setTabVisible(GeolocationTab, settings.readBool(kSettings, QStringLiteral("tabgeo"), true));
}

void TForm1::buildButtonBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  appButton_ = new QToolButton(bar);
  appButton_->setObjectName(QStringLiteral("applicationButton"));
  appButton_->setText(QStringLiteral("Zorva"));
  appButton_->setIcon(QIcon(programFolder() + QStringLiteral("/icon.png")));
  appButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  appButton_->setPopupMode(QToolButton::InstantPopup);
  appMenu_ = buildApplicationMenu();
  appButton_->setMenu(appMenu_);
  row->addWidget(appButton_);
  row->addStretch(1);
}

QMenu* TForm1::buildApplicationMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("applicationMenu"));
  menu->addAction(QStringLiteral("About Zorva..."), this, &TForm1::showAbout);
  menu->addSeparator();

  // The lambda is generic over the array type, so each fixed-size link table works; each action's
  // lambda gets its own copy of the address.
  auto addLinks = [this](QMenu* submenu, const auto& links) {
    for (const Link& link : links) {
      const QString address = QString::fromLatin1(link.address);
      submenu->addAction(QString::fromLatin1(link.caption), this,
                         [this, address] { OpenInBrowser(services_.shell, address); });
    }
  };
  addLinks(menu->addMenu(QStringLiteral("Camfrog Video Chat")), kCamfrogLinks);
  addLinks(menu->addMenu(QStringLiteral("ManyCam")), kManyCamLinks);
  addLinks(menu->addMenu(QStringLiteral("Tarnbeck")), kMakerLinks);

  QMenu* skins = menu->addMenu(QStringLiteral("Skins"));
  skins->setObjectName(QStringLiteral("skinsMenu"));
  skins->setToolTip(QStringLiteral("Select a skin in the list below"));
  skins->addSection(QStringLiteral("Select a skin in the list below"));
  // The group makes the skin actions exclusive, so at most one is checked.
  auto* group = new QActionGroup(skins);
  for (const QString& entry : Skins::entries()) {
    QAction* action = skins->addAction(entry, this, [this, entry] { chooseSkin(entry); });
    action->setCheckable(true);
    action->setObjectName(QStringLiteral("skin:") + entry);
    group->addAction(action);
  }
  // Checks are set from skin_ each time the menu opens, because firstShow can change skin_ without
  // the menu; matching is by action text, which is the entry name.
  connect(skins, &QMenu::aboutToShow, this, [this, skins] {
    for (QAction* action : skins->actions()) action->setChecked(action->text() == skin_);
  });

  menu->addSeparator();
  menu->addAction(QStringLiteral("Hide"), this, &TForm1::hideToTray);
  menu->addAction(QStringLiteral("Exit"), this, &QWidget::close);
  return menu;
}

void TForm1::buildTray() {
  tray_ = new QSystemTrayIcon(QIcon(programFolder() + QStringLiteral("/icon.png")), this);
  tray_->setToolTip(QStringLiteral("Zorva"));
  trayMenu_ = new QMenu(this);
  trayMenu_->addAction(QStringLiteral("About Zorva..."), this, &TForm1::showAbout);
  trayMenu_->addSeparator();
  trayMenu_->addAction(QStringLiteral("Hide/Show Zorva"), this, &TForm1::toggleShown);
  trayMenu_->addAction(QStringLiteral("Exit Zorva"), this, &QWidget::close);
  tray_->setContextMenu(trayMenu_);
  // Only a plain click (Trigger) toggles the window; a right-click opens the context menu.
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) trayClicked();
  });
  tray_->show();
}

// Call after construction, since this changes the existing timer; splashMs_ takes effect at the
// first show.
void TForm1::setTimings(int splashMs, int minimizeMs) {
  splashMs_ = splashMs;
  minimizeTimer_->setInterval(minimizeMs);
}

void TForm1::addSkinnedWindow(QWidget* window) {
  // The window gets the current skin now, and later changes from firstShow and chooseSkin.
  skinned_.append(window);
  Skins::apply(skin_, {window});
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // firstShow runs for the first show only; later shows, as from the tray, skip it.
  if (!flags_.firstShowDone) firstShow();
}

void TForm1::firstShow() {
  // The stored skin replaces the start-up style.
  const QString stored = Skins::stored(settingsStore());
  // With nothing stored, the start-up entry stays applied.
  if (!stored.isEmpty()) {
    skin_ = stored;
    QList<QWidget*> windows{this};
    windows += skinned_;
    Skins::apply(skin_, windows);
  }
  flags_.firstShowDone = true;

  // The splash has no parent, so it is a top-level window that closes and deletes itself after
  // splashMs_.
  auto* splash = new SplashScreen(splashMs_);
  splash->show();
  splash->addLine(QStringLiteral("Welcome to Zorva"));

  minimizeTimer_->start();
  Q_EMIT firstShown();
}

void TForm1::chooseSkin(const QString& entry) {
  QList<QWidget*> windows{this};
  windows += skinned_;
  // An unknown entry changes nothing: skin_, the stored setting and the tab colours stay as they
  // were.
  if (!Skins::apply(entry, windows)) return;
  skin_ = entry;
  RegistryStore settings = settingsStore();
  Skins::store(settings, entry);
  // The window takes the tab background colour of the style.
  for (int i = 0; i < tabs_->count(); ++i) {
    // Each page's palette is copied and only its Window colour is replaced, so the other roles
    // keep the skin's values.
    QWidget* page = tabs_->widget(i);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Skins::tabBackground(entry));
    page->setPalette(palette);
  }
}

void TForm1::showBalloon(const QString& title, const QString& text, int timeoutMs) {
  tray_->showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
  // Emitted after the tray message is requested, with the same values.
  Q_EMIT balloonShown(title, text, timeoutMs);
}

void TForm1::hideToTray() {
  hide();
  showBalloon(QStringLiteral("Zorva is hidden"),
              QStringLiteral("To have it back, click or right-click on the Zorva icon in the tray area."), 5000);
}

void TForm1::toggleShown() {
  if (isVisible()) {
    hideToTray();
  } else {
    show();
    raise();
    activateWindow();
  }
}

void TForm1::trayClicked() { toggleShown(); }

void TForm1::bringToFront() {
  // A minimized window is restored first, since show alone leaves it minimized.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TForm1::showAbout() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("About Zorva"), QStringLiteral("<h3>Zorva 6.3</h3>"),
                  QMessageBox::Ok, this);
  box.setInformativeText(QStringLiteral("A companion for Camfrog room operators."));
  box.exec();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Once exiting_ is set, a close goes through without asking, as for closes during quit.
  if (exiting_) return QMainWindow::closeEvent(event);
  switch (askExit_()) {
    case ExitChoice::Exit:
      // Set before quit so that any further close of this window skips the question.
      exiting_ = true;
      event->accept();
      QApplication::quit();
      return;
    case ExitChoice::Hide:
      // Ignoring the close keeps the program running in the tray.
      event->ignore();
      hideToTray();
      return;
    case ExitChoice::Cancel:
      event->ignore();
      return;
  }
}

}  // namespace zorva
