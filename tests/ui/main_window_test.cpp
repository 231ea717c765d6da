/*
 * Checks the main window against a fake platform: its first show, tabs and cloud mode,
 * command-line parameters, the exit question and tray, skins and their response to the desktop
 * palette, the saved window place, the shared last-speaker value, icon reuse on redraw and the
 * notice for an unreachable own status. Each test builds a program through makeWindow, shows it
 * where the first show matters, and drains queued events with settle. Settings are written through
 * settings_ before the window is made, because the window reads them when it is constructed or
 * first shown.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "app/script_host.h"
#include "app/session.h"
#include "automation/event_context.h"
#include "messages/shortcode_expander.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/running_program.h"
#include "support/test_files.h"
#include "ui/actions_box_window.h"
#include "ui/ban_list_tab.h"
#include "ui/connection_tab.h"
#include "ui/messages_box.h"
#include "ui/operator_tab.h"
#include "ui/owner_tab.h"
#include "ui/server_help_button.h"
#include "ui/settings_dialog.h"
#include "ui/skins.h"

namespace zorva {
namespace {

// Each test gets its own fake platform and a store on the settings key, the same key the window
// reads.
class MainWindowTest : public ::testing::Test {
 protected:
  // The parameters stand for the command line of the first start; setTimings(0, 0) is applied
  // before anything else happens to the window.
  testing::RunningProgram makeWindow(const QStringList& parameters = {}) {
    auto window = testing::RunningProgram(fakes_.services(), parameters);
    window->setTimings(0, 0);
    return window;
  }
  // Runs five passes of processEvents, so events posted by handlers during one pass also run
  // before the checks that follow.
  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  platform::FakePlatform fakes_;
  RegistryStore settings_{RegistryStore::settingsKey()};
};

TEST_F(MainWindowTest, ShowsWithoutADisplay) {
  // The tests run on Qt's offscreen platform; a different platform fails here first.
  EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  auto window = makeWindow();
  window->show();
  settle();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zorva 6.3"));
  EXPECT_EQ(window->size(), QSize(920, 390));
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MainWindowTest, StartsOnTheConnectionTabWithTheOthersDisabled) {
  auto window = makeWindow();
  QTabWidget* tabs = window->tabs();
  EXPECT_EQ(tabs->currentIndex(), int(MainWindow::ConnectionTab));
  EXPECT_TRUE(tabs->isTabEnabled(MainWindow::ConnectionTab));
  // On a fresh account, the four tabs after the connection tab are disabled but still visible.
  for (int tab : {MainWindow::OperatorTab, MainWindow::OwnerTab, MainWindow::BanListTab, MainWindow::GeolocationTab}) {
    EXPECT_FALSE(tabs->isTabEnabled(tab)) << tab;
    EXPECT_TRUE(tabs->isTabVisible(tab)) << tab;  // all shown on a fresh account
  }
}

TEST_F(MainWindowTest, EachTabHoldsItsPage) {
  auto window = makeWindow();
  QTabWidget* tabs = window->tabs();
  EXPECT_EQ(tabs->widget(MainWindow::OperatorTab), static_cast<QWidget*>(window->operatorTab()));
  EXPECT_EQ(tabs->widget(MainWindow::OwnerTab), static_cast<QWidget*>(window->ownerTab()));
  EXPECT_EQ(tabs->widget(MainWindow::BanListTab), static_cast<QWidget*>(window->banListTab()));
  // The server help button sits inside the operator tab page rather than on the window itself.
  EXPECT_EQ(static_cast<QWidget*>(window->serverHelpButton())->parentWidget(),
            static_cast<QWidget*>(window->operatorTab()));
}

TEST_F(MainWindowTest, TabSettingsAndCloudMode) {
  settings_.writeBool(QStringLiteral("Settings"), QStringLiteral("tabowner"), false);
  settings_.writeBool(QStringLiteral("Settings"), QStringLiteral("tabgeo"), false);
  auto window = makeWindow();
  EXPECT_FALSE(window->tabs()->isTabVisible(MainWindow::OwnerTab));
  EXPECT_FALSE(window->tabs()->isTabVisible(MainWindow::GeolocationTab));
  EXPECT_TRUE(window->tabs()->isTabVisible(MainWindow::BanListTab));

  // A second program, started with -Cloud, adds the [C] suffix to the title and sets the cloud
  // flag.
  auto cloud = makeWindow({QStringLiteral("-Cloud")});
  EXPECT_EQ(cloud->windowTitle(), QStringLiteral("Zorva 6.3 [C]"));
  EXPECT_TRUE(cloud->flags().cloud);
  // The ban-list tab stays hidden in cloud mode whatever the setting says.
  EXPECT_FALSE(cloud->tabs()->isTabVisible(MainWindow::BanListTab));
}

TEST_F(MainWindowTest, CloudGivenAfterTheFirstShowChangesNothing) {
  auto window = makeWindow();
  window->show();
  settle();
  // After the first show, a cloud parameter leaves both the flag and the title unchanged.
  window.application().processParameter(QStringLiteral("-cloud"));
  EXPECT_FALSE(window->flags().cloud);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zorva 6.3"));
}

// A script named on the command line: not run at the first start, run when
// a second start hands it over once the window is up (the script sets the
// caption through the window requests).
TEST_F(MainWindowTest, ScriptParameterRunsOnlyAfterTheFirstShow) {
  QTemporaryDir dir;
  const QString script = dir.filePath(QStringLiteral("x.zvs"));
  testing::writeFile(script, "begin SetCaption('Lounge watch'); end.");
  auto window = makeWindow({QStringLiteral("-runscript:") + script});
  window->show();
  settle();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Zorva 6.3"));  // named on the first start: not run
  // The parameter is handed over in upper case and still runs the script, which then sets the
  // caption.
  window.application().processParameter(QStringLiteral("-RUNSCRIPT:") + script);
  settle();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Lounge watch"));
}

TEST_F(MainWindowTest, ExitDialogAnswers) {
  struct Case {
    ExitChoice choice;
    bool visibleAfter;
    int balloons;
  } cases[] = {{ExitChoice::Cancel, true, 0}, {ExitChoice::Hide, false, 1}};
  for (const Case& c : cases) {
    auto window = makeWindow();
    window->show();
    settle();
    QSignalSpy balloons(window.get(), &MainWindow::balloonShown);
    // The lambda takes the place of the exit dialog, so close() gets its answer without a modal
    // box.
    window->setExitQuestion([&] { return c.choice; });
    window->close();
    settle();
    EXPECT_EQ(window->isVisible(), c.visibleAfter);
    EXPECT_EQ(balloons.count(), c.balloons);
  }
  // "Exit Zorva" closes the window and ends the event loop.
  auto window = makeWindow();
  window->show();
  settle();
  window->setExitQuestion([] { return ExitChoice::Exit; });
  bool quit = false;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
  // The close is queued, so it runs inside the event loop that exec starts; the quit handler above
  // records the end of the loop.
  QTimer::singleShot(0, window.get(), &QWidget::close);
  QTimer::singleShot(2000, qApp, [] { QCoreApplication::exit(1); });  // safety net only
  // A return of 0 means that closing ended the loop; the timer's exit code 1 would mean it did
  // not.
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, TheRealExitQuestionHasThreeButtons) {
  for (const char* button : {"Exit Zorva", "Hide", "Cancel"}) {
    QString text;
    // The timer fires inside the message box's own event loop. It finds the box among the
    // top-level widgets, records its text and clicks the button whose caption matches.
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
          text = box->text();
          for (QAbstractButton* b : box->buttons()) {
            if (b->text() == QLatin1String(button)) b->click();
          }
        }
      }
    });
    const ExitChoice choice = askExit(nullptr);
    EXPECT_EQ(text, QStringLiteral("Do you really want to exit Zorva?"));
    // Maps each button caption to the choice askExit must return.
    const ExitChoice expected = QLatin1String(button) == QLatin1String("Exit Zorva") ? ExitChoice::Exit
                                : QLatin1String(button) == QLatin1String("Hide")     ? ExitChoice::Hide
                                                                                     : ExitChoice::Cancel;
    EXPECT_EQ(choice, expected) << button;
  }
}

TEST_F(MainWindowTest, HidingShowsTheBalloonAndTheTrayClickBringsItBack) {
  auto window = makeWindow();
  window->show();
  settle();
  QSignalSpy balloons(window.get(), &MainWindow::balloonShown);
  // hideToTray emits balloonShown with a title, a text and a duration of 5000.
  window->hideToTray();
  ASSERT_EQ(balloons.count(), 1);
  EXPECT_EQ(balloons[0][0].toString(), QStringLiteral("Zorva is hidden"));
  EXPECT_EQ(balloons[0][1].toString(),
            QStringLiteral("To have it back, click or right-click on the Zorva icon in the tray area."));
  EXPECT_EQ(balloons[0][2].toInt(), 5000);
  EXPECT_FALSE(window->isVisible());
  window->trayClicked();
  EXPECT_TRUE(window->isVisible());
  // Each tray click toggles the window; hiding it by a click emits a second balloon.
  window->trayClicked();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(balloons.count(), 2);
}

TEST_F(MainWindowTest, TrayMenuEntries) {
  auto window = makeWindow();
  QStringList captions;
  // Separators are written as "-" so that the whole menu layout is compared as one list.
  for (QAction* action : window->trayMenu()->actions())
    captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
  EXPECT_EQ(captions, (QStringList{QStringLiteral("About Zorva..."), QStringLiteral("-"),
                                   QStringLiteral("Hide/Show Zorva"), QStringLiteral("Exit Zorva")}));
}

TEST_F(MainWindowTest, MinimizeSettingHidesAfterTheFirstShow) {
  for (bool minimize : {false, true}) {
    // The minimize setting is read at the first show: with it set, the window hides right after
    // appearing.
    settings_.writeBool(QStringLiteral("Settings"), QStringLiteral("minimize"), minimize);
    auto window = makeWindow();
    window->show();
    settle();
    EXPECT_EQ(window->isVisible(), !minimize) << minimize;
  }
}

TEST_F(MainWindowTest, ASkinSurvivesARestartAndReachesTheOtherWindows) {
  QWidget messagesBox;
  {
    auto window = makeWindow();
    // A window registered with addSkinnedWindow receives the chosen skin through its zorvaSkin
    // property, just as the main window does.
    window->addSkinnedWindow(&messagesBox);
    window->show();
    settle();
    EXPECT_EQ(window->currentSkin(), QStringLiteral("System"));  // a new user's
    window->chooseSkin(QStringLiteral("Obsidian"));
    EXPECT_EQ(messagesBox.property("zorvaSkin").toString(), QStringLiteral("Obsidian"));
    EXPECT_EQ(window->property("zorvaSkin").toString(), QStringLiteral("Obsidian"));
  }
  // The inner block has destroyed the window, so the stored value shows that the choice survives
  // the program.
  EXPECT_EQ(Skins::stored(settings_), QStringLiteral("Obsidian"));
  auto restarted = makeWindow();
  // Before the first show, the current skin reads "Windows 7"; the stored skin is applied only at
  // the first show.
  EXPECT_EQ(restarted->currentSkin(), QStringLiteral("Windows 7"));  // until the first show
  restarted->show();
  settle();
  EXPECT_EQ(restarted->currentSkin(), QStringLiteral("Obsidian"));
}

TEST(SkinList, TheDesktopsThenTwelveInMenuOrder) {
  // The list has thirteen entries: "System" first, then twelve skins in menu order.
  EXPECT_EQ(Skins::entries(),
            (QStringList{QStringLiteral("System"), QStringLiteral("Default"), QStringLiteral("Blue"), QStringLiteral("Classic"),
                         QStringLiteral("Olive"), QStringLiteral("Metal"), QStringLiteral("Obsidian"),
                         QStringLiteral("Silver"), QStringLiteral("Terminal"), QStringLiteral("Whidbey"),
                         QStringLiteral("Windows 7"), QStringLiteral("Windows Vista"), QStringLiteral("Windows XP")}));
  EXPECT_EQ(Skins::styleName(QStringLiteral("Default")), QStringLiteral("Office 2007 Luna"));
  // An unknown name is not applied.
  EXPECT_FALSE(Skins::apply(QStringLiteral("Nope"), {}));
}

// A user who never chose a skin gets the desktop's; a chosen one stays.
TEST_F(MainWindowTest, ANewUserGetsTheSystemSkinAndAChosenOneIsKept) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {{nullptr, "System"}, {"Obsidian", "Obsidian"}, {"Windows 7", "Windows 7"}, {"System", "System"},
               {"No such skin", "System"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    settings_.writeStyle(QStringLiteral("Skin"), {});
    if (c.stored) settings_.writeString(QStringLiteral("Skin"), QStringLiteral("name"), QLatin1String(c.stored));
    auto window = makeWindow();
    window->show();
    settle();
    EXPECT_EQ(window->currentSkin(), QLatin1String(c.shown));
    // Skins::chosen reports the same skin that the window shows.
    EXPECT_EQ(Skins::chosen(settings_), QLatin1String(c.shown));
    // Showing the window never writes a choice the user did not make.
    EXPECT_EQ(settings_.readString(QStringLiteral("Skin"), QStringLiteral("name"), QStringLiteral("(none)")),
              c.stored ? QLatin1String(c.stored) : QLatin1String("(none)"));
  }
}

// Sets six roles to dark or light greys and leaves the other roles at their defaults.
QPalette darkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
  dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  return dark;
}

// The thresholds leave a band between them, so a lightness of 130 counts as neither dark nor light
// and fails both checks.
bool isDark(const QColor& c) { return c.lightness() < 100; }
bool isLight(const QColor& c) { return c.lightness() > 160; }

// The lightest colour a widget shows, as drawn.
QColor lightestShown(QWidget* widget) {
  // Renders the widget and scans every pixel, keeping the one with the highest lightness. It
  // starts from black, so an empty or all-black picture returns black.
  const QImage image = widget->grab().toImage();
  QColor lightest(Qt::black);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).lightness() > lightest.lightness()) lightest = image.pixelColor(x, y);
  return lightest;
}

// The colour the window shows at a point of a widget, as drawn.
QColor shownAt(QWidget* widget, QPoint point) { return widget->grab().toImage().pixelColor(point); }

// The System skin draws with the desktop's palette and follows it when the
// desktop changes it (Qt hands the application the desktop's new palette).
TEST_F(MainWindowTest, TheSystemSkinFollowsTheDesktopsLightOrDarkPalette) {
  const QPalette desktop = QApplication::palette();
  auto window = makeWindow();
  window->show();
  settle();
  // Obsidian is applied first, so returning to System must undo a skin's own colours.
  window->chooseSkin(QStringLiteral("Obsidian"));  // a skin's own colours first, to be undone
  window->chooseSkin(QStringLiteral("System"));
  EXPECT_EQ(Skins::stored(settings_), QStringLiteral("System"));

  // The application palette is global, so setting it plays the desktop turning dark for every
  // window of the program.
  QApplication::setPalette(darkPalette());  // the desktop turns dark
  settle();
  QWidget* page = window->connectionTab();
  // Covers the main window, its connection page and the three other windows, each checked on the
  // four roles below.
  QWidget* windows[] = {&*window, page, window->messagesBox(), window->actionsBox(), window->settingsDialog()};
  for (QWidget* w : windows) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_TRUE(isDark(w->palette().color(QPalette::Window)));
    EXPECT_TRUE(isLight(w->palette().color(QPalette::WindowText)));
    EXPECT_TRUE(isDark(w->palette().color(QPalette::Base)));
    EXPECT_TRUE(isLight(w->palette().color(QPalette::Text)));
  }
  // A point 3 pixels inside the bottom-right corner of the page shows its background rather than a
  // child widget.
  EXPECT_TRUE(isDark(shownAt(page, QPoint(page->width() - 3, page->height() - 3))));  // the tab's background
  // Every caption of the windows is drawn in a light colour, as the palette's text.
  for (QWidget* w : windows)
    for (QLabel* label : w->findChildren<QLabel*>()) {
      // Only enabled labels with text that draw in the WindowText role are checked; other roles
      // would not take the palette's text colour.
      if (label->foregroundRole() != QPalette::WindowText || label->text().trimmed().isEmpty() ||
          !label->isEnabled())
        continue;
      EXPECT_TRUE(isLight(label->palette().color(QPalette::WindowText)))
          << qPrintable(w->objectName()) << ": " << qPrintable(label->text());
      // Only labels that are shown are grabbed, because a label that was never laid out draws
      // nothing useful.
      if (label->isVisibleTo(w)) {  // laid out, so it can be drawn
        EXPECT_TRUE(isLight(lightestShown(label))) << qPrintable(w->objectName()) << ": " << qPrintable(label->text());
      }
    }

  QApplication::setPalette(desktop);  // and light again
  settle();
  EXPECT_FALSE(isDark(page->palette().color(QPalette::Window)));
  EXPECT_FALSE(isDark(shownAt(page, QPoint(page->width() - 3, page->height() - 3))));

  // A skin of its own keeps its colours whatever the desktop does.
  window->chooseSkin(QStringLiteral("Windows 7"));
  // With an own skin chosen, the desktop's dark palette leaves both the palette and the drawn page
  // light.
  QApplication::setPalette(darkPalette());
  settle();
  EXPECT_FALSE(isDark(window->palette().color(QPalette::Window)));
  EXPECT_FALSE(isDark(shownAt(page, QPoint(page->width() - 3, page->height() - 3))));
  // System and the original palette are restored, because the application palette outlives this
  // test.
  window->chooseSkin(QStringLiteral("System"));
  QApplication::setPalette(desktop);
}

TEST_F(MainWindowTest, TheCaptionHelpButtonOpensTheOnlineHelp) {
  auto window = makeWindow();
  QEvent help(QEvent::EnterWhatsThisMode);
  // The caption help button arrives as EnterWhatsThisMode; the window turns it into one shell open
  // of a URL ending in /help.
  QApplication::sendEvent(window.get(), &help);
  ASSERT_EQ(fakes_.shell.opened.size(), 1);
  EXPECT_TRUE(fakes_.shell.opened[0].endsWith(QStringLiteral("/help")));
}

TEST_F(MainWindowTest, CamfrogLinksOpenInTheBrowser) {
  auto window = makeWindow();
  QMenu* camfrog = nullptr;
  // The Camfrog submenu is found by its caption in the application menu.
  for (QAction* action : window->applicationMenu()->actions()) {
    if (action->text() == QStringLiteral("Camfrog Video Chat")) camfrog = action->menu();
  }
  ASSERT_NE(camfrog, nullptr);
  EXPECT_EQ(camfrog->actions().size(), 7);
  camfrog->actions().first()->trigger();
  ASSERT_EQ(fakes_.shell.opened.size(), 1);
  EXPECT_TRUE(fakes_.shell.opened[0].startsWith(QStringLiteral("https://")));
}

TEST_F(MainWindowTest, ThePlaceIsRestoredWhenAScreenShowsItAndSavedAtExit) {
  // The place is stored as "x,y,width,height" and is restored when the window is built, before any
  // show.
  settings_.writeString(QStringLiteral("Settings"), QStringLiteral("PosMainBox"), QStringLiteral("40,50,920,390"));
  {
    auto window = makeWindow();
    EXPECT_EQ(window->pos(), QPoint(40, 50));
    window->move(60, 70);
    window->setExitQuestion([] { return ExitChoice::Exit; });
    // Closing with the Exit answer saves the moved place into the same setting.
    window->close();
  }
  EXPECT_EQ(settings_.readString(QStringLiteral("Settings"), QStringLiteral("PosMainBox"), QString()),
            QStringLiteral("60,70,920,390"));

  // A place that no screen shows any more is not used.
  settings_.writeString(QStringLiteral("Settings"), QStringLiteral("PosMainBox"),
                        QStringLiteral("-5000,-5000,920,390"));
  auto window = makeWindow();
  // A place far off every screen is ignored, so the window does not open at (-5000, -5000).
  EXPECT_NE(window->pos(), QPoint(-5000, -5000));
  // Hidden to the tray and then ended, it still saves where it was.
  window->show();
  settle();
  window->move(30, 20);
  window->hideToTray();
  // Even while hidden to the tray, exitProgram saves the place where the window was last moved.
  window->exitProgram();
  EXPECT_EQ(settings_.readString(QStringLiteral("Settings"), QStringLiteral("PosMainBox"), QString()),
            QStringLiteral("30,20,920,390"));
}

TEST_F(MainWindowTest, TheLastInstantBlockedSpeakerIsOneValueForScriptsAndShortcodes) {
  auto window = makeWindow();
  Session& session = window->session();
  QTemporaryDir dir;
  QFile script(dir.filePath(QStringLiteral("last.zvs")));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The script appends 'carol' to LASTSPEAKER, so it reads and writes the same value that the
  // shortcode expands.
  script.write("begin LASTSPEAKER := LASTSPEAKER + 'carol'; end.");
  script.close();
  session.eventContext().LASTSPEAKER = QStringLiteral("x-");
  session.scripts().RunScriptFile(script.fileName(), QString());
  EXPECT_EQ(session.scripts().ScriptLog().last(), QStringLiteral("Succesfully executed"));
  // Starting from "x-", the script leaves "x-carol", which [speaker-last] then shows.
  EXPECT_EQ(session.shortcodes().ExpandShortcodes(QStringLiteral("unblock [speaker-last]")),
            QStringLiteral("unblock x-carol"));
}

// The room is redrawn after every read of the link; a redraw that changes no
// picture keeps the icons it shows rather than making new ones (each new icon
// would leave its drawn pixmaps in Qt's pixmap cache).
TEST_F(MainWindowTest, RedrawingTheRoomKeepsTheIconsWhoseMeaningIsUnchanged) {
  auto window = makeWindow();
  window->show();
  settle();
  // A first redraw comes before the icons are captured, so the comparison is between redraws of an
  // unchanged room.
  emit window->session().roomChanged();
  // cacheKey identifies the icon object itself, so equal keys show the same icon was kept rather
  // than an equal new one made.
  const qint64 tabIcon = window->tabs()->tabIcon(MainWindow::ConnectionTab).cacheKey();
  const qint64 statusIcon = window->statusMenu()->menuAction()->icon().cacheKey();
  for (int i = 0; i < 3; ++i) {
    emit window->session().roomChanged();
    settle();
  }
  EXPECT_EQ(window->tabs()->tabIcon(MainWindow::ConnectionTab).cacheKey(), tabIcon);
  EXPECT_EQ(window->statusMenu()->menuAction()->icon().cacheKey(), statusIcon);
}

// Picking an own status when the client runs under Wine and Wine or the relay
// is missing says so once, not at every pick; nothing is said when the
// status request could be made.
TEST_F(MainWindowTest, AnUnreachableClientStatusIsToldOnce) {
  using Missing = platform::ClientStatusWindow::Missing;
  const struct {
    Missing missing;
    const char* saying;  // nullptr: no notice
  } cases[] = {
      {Missing::Wine, "Wine is not installed"},
      {Missing::Helper, "zorva-client-status.exe is missing"},
      {Missing::Nothing, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.missing));
    // The fake status window reports what is missing: Wine, the helper, or nothing.
    fakes_.clientStatusWindow.lacking = c.missing;
    auto window = makeWindow();
    window->show();
    settle();
    const QList<QAction*> entries = window->statusMenu()->actions();
    ASSERT_GE(entries.size(), 2);
    // The entries are enabled while the client reports the own state.
    for (QAction* entry : entries) entry->setEnabled(true);
    // Two picks in a row must still leave a single notice, found below by its object name.
    entries[0]->trigger();
    entries[1]->trigger();
    settle();
    const QList<QMessageBox*> notices = window->findChildren<QMessageBox*>(QStringLiteral("ownStatusUnreachable"));
    if (!c.saying) {
      EXPECT_TRUE(notices.isEmpty());
      continue;
    }
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0]->isVisible());
    EXPECT_TRUE(notices[0]->text().contains(QLatin1String(c.saying))) << notices[0]->text().toStdString();
  }
}

}  // namespace
}  // namespace zorva
