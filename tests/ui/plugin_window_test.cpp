// Plug-ins in the running window: loaded from the plug-in folder at the
// first show (unless "-noplugins"), their actions in the "Plugins" and
// settings menus, and what they are told and ask for during a room visit
// played by the simulated client.
#include <gtest/gtest.h>

#include <QMenu>
#include <QToolButton>

#include "app/plugin_host.h"
#include "app/session.h"
#include "automation/notification_queue.h"
#include "camfrog-sim/camfrog_sim.h"
#include "modal_dialogs.h"
#include "platform/fake/fake_platform.h"
#include "plugins/plugin_test_support.h"
#include "room/plugin_menu_entries.h"
#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "ui/main_window.h"
#include "ui/plugin_buttons.h"
#include "ui/plugin_list_page.h"
#include "ui/settings_dialog.h"
#include "ui/skipped_plugins_box.h"
#include "support/running_program.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::CamfrogSim;
using camfrog_sim::waitUntil;
using testing::journal;

// Collects the text of each action in menu order, so a comparison checks the captions and their
// order together.
QStringList captions(QMenu* menu) {
  QStringList result;
  for (QAction* action : menu->actions()) result.append(action->text());
  return result;
}

// Each test starts with an empty journal and no plug-in folder, so a plug-in installed by one test
// is not loaded by the next; fakes_ provides the platform services the running program uses.
class PluginWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal persists across tests, so it is cleared here; told() then sees only this test's
    // lines.
    journal().clear();
    // removeRecursively also succeeds when the folder does not exist yet, which is the case on the
    // first run.
    QDir(pluginsFolder()).removeRecursively();
  }
  // Puts a copy of a test plug-in into the plug-in folder.
  void install(const QString& name, const QString& relative) {
    // The relative path may include subfolders, for example "tools/basic.zvp" gives
    // <plugins>/tools/basic.zvp. The first test uses this, and the plug-in still loads from there.
    const QString target = pluginsFolder() + u'/' + relative;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(testing::testPlugin(name), target));
    // The copy is loaded into the test process, and its journal hook is set before the program
    // loads the same file. QLibrary's destructor does not unload the library, so the hook stays in
    // place when install returns.
    QLibrary library(target);
    ASSERT_TRUE(library.load());
    using SetJournal = void (*)(void (*)(const char*));
    reinterpret_cast<SetJournal>(library.resolve("tp_set_journal"))(&testing::journalLine);
  }
  // show() is the step that loads the plug-ins, so install must run before window() for a plug-in
  // to be picked up.
  testing::RunningProgram window(const QStringList& parameters = {}) {
    auto w = testing::RunningProgram(fakes_.services(), parameters);
    w->setTimings(0, 60000);
    w->show();
    return w;
  }
  // The messages the plug-in "Basic" was told, without the number 0.
  static QStringList told() {
    QStringList result;
    for (const QString& line : journal()) {
      if (!line.startsWith(QStringLiteral("Basic message "))) continue;
      QString text = line.mid(14);
      if (text.endsWith(QStringLiteral(" 0"))) text.chop(2);
      result.append(text);
    }
    return result;
  }
  platform::FakePlatform fakes_;
};

TEST_F(PluginWindow, LoadsAtTheFirstShowAndMakesMenuItemsOfTheActions) {
  // The plug-in goes into a subfolder, which shows that loading also searches below the plug-in
  // folder.
  install(QStringLiteral("tp_basic"), QStringLiteral("tools/basic.zvp"));
  auto w = window();
  // At first show, before any room, the plug-in is told exactly one message: the host version.
  EXPECT_EQ(told(), QStringList{QStringLiteral("$HOSTVER=Zorva-6-2-104 1")});

  QMenu* plugins = w->pluginButtons()->pluginsMenu();
  // The plug-in's two actions become menu items in its own order; the first is enabled and has an
  // icon, the second is disabled.
  EXPECT_EQ(captions(plugins), (QStringList{"First", "Second"}));
  EXPECT_TRUE(plugins->actions()[0]->isEnabled());
  EXPECT_FALSE(plugins->actions()[0]->icon().isNull());
  EXPECT_FALSE(plugins->actions()[1]->isEnabled());
  // The program's own entry comes first in the settings menu, followed by the plug-in's
  // "_OpenSettings" action.
  EXPECT_EQ(captions(w->pluginButtons()->settingsMenu()), (QStringList{"Zorva Settings...", "_OpenSettings"}));
  EXPECT_EQ(w->pluginButtons()->pluginsButton()->toolTip(),
            QStringLiteral("<b>Plugins</b><br>All your plugins actions and boxes."));

  // Triggering a menu item tells the plug-in "execute" with the item's caption, whichever of the
  // two menus it sits in.
  plugins->actions()[0]->trigger();
  w->pluginButtons()->settingsMenu()->actions()[1]->trigger();
  EXPECT_TRUE(journal().contains(QStringLiteral("Basic execute First 0")));
  EXPECT_TRUE(journal().contains(QStringLiteral("Basic execute _OpenSettings 0")));

  // What the settings' plug-in list will show.
  const QList<PluginListing> listed = w->session().plugins().listings();
  // There is a single listing because only one plug-in is installed, so index 0 is the only valid
  // one below.
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed[0].name, QStringLiteral("Basic"));
  EXPECT_EQ(listed[0].version, QStringLiteral("2.5"));
  EXPECT_TRUE(listed[0].hasSettings);
  journal().clear();
  // openSettings(0) runs the plug-in's settings action. Index 1 is past the only listing, so it
  // returns false and tells nothing. The equality check shows that exactly one execute line was
  // written.
  EXPECT_TRUE(w->session().plugins().openSettings(0));
  EXPECT_FALSE(w->session().plugins().openSettings(1));
  EXPECT_EQ(journal(), QStringList{QStringLiteral("Basic execute _OpenSettings 0")});
}

TEST_F(PluginWindow, TheSettingsListThePluginsAndOpenTheirSettingsAndInformation) {
  install(QStringLiteral("tp_basic"), QStringLiteral("basic.zvp"));
  auto w = window();
  SettingsDialog* d = w->settingsDialog();
  // The plug-in asks for the settings window (request 206).
  w->session().plugins().loader().Broadcast(QStringLiteral("do:206:"), 0);
  ASSERT_TRUE(d->isVisible());
  PluginListPage* page = d->pluginsPage();
  ASSERT_EQ(page->list()->count(), 1);
  // Each row is a QLabel item widget holding rich text; the plug-in's name is a link whose href is
  // "menu".
  auto* row = qobject_cast<QLabel*>(page->list()->itemWidget(page->list()->item(0)));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->text().contains(QStringLiteral("<a href=\"menu\"")));
  EXPECT_TRUE(row->text().contains(QStringLiteral("Basic</a>")));
  EXPECT_TRUE(row->text().contains(QStringLiteral("version 2.5")));
  EXPECT_TRUE(row->text().contains(QStringLiteral("by Tester")));

  // Nothing selected: nothing happens.
  journal().clear();
  // The Settings button does nothing while no row is current; once row 0 is selected, it sends the
  // same execute line as the settings menu.
  page->settingsButton()->click();
  EXPECT_TRUE(journal().isEmpty());
  page->list()->setCurrentRow(0);
  page->settingsButton()->click();
  EXPECT_EQ(journal(), QStringList{QStringLiteral("Basic execute _OpenSettings 0")});

  // "Informations...": the plug-in's own texts; "Visit Website" hands on the copyright text.
  QString title, footer;
  // The handler receives the information dialog when it shows. It copies the title and footer into
  // locals for the checks after the click, then presses Visit Website.
  whenDialogShows([&](QDialog* dialog) {
    title = dialog->windowTitle();
    footer = dialog->findChild<QLabel*>(QStringLiteral("footer"))->text();
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("Visit Website")) button->click();
  });
  page->informationButton()->click();
  EXPECT_EQ(title, QStringLiteral("Plugin Information"));
  // Only the prefix is compared, so the value after "Last Update: " is not pinned.
  EXPECT_TRUE(footer.startsWith(QStringLiteral("Author: Tester\nCopyright: (c) nobody\nLast Update: ")))
      << footer.toStdString();
  EXPECT_EQ(fakes_.shell.opened, QStringList{QStringLiteral("(c) nobody")});
  // "Open Settings" does what "Settings..." does.
  journal().clear();
  whenDialogShows([&](QDialog* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("Open Settings")) button->click();
  });
  // The second entry of the row's menu opens a dialog, and the handler presses its Open Settings
  // button. The result is one execute line, the same as the Settings button gave.
  page->pluginMenu()->actions()[1]->trigger();
  EXPECT_EQ(journal(), QStringList{QStringLiteral("Basic execute _OpenSettings 0")});
}

// The last run ended while loading a plug-in: this start skips it and says
// where to enable it again; the Plugins page lists it with "Enable again",
// after which the next start loads it.
TEST_F(PluginWindow, ASkippedPluginIsListedAndCanBeEnabledAgainForTheNextStart) {
  install(QStringLiteral("tp_basic"), QStringLiteral("basic.zvp"));
  const QString file = pluginsFolder() + QStringLiteral("/basic.zvp");
  // The marker holds the full path of the plug-in file as UTF-8 in the settings folder. This is
  // how the program finds a plug-in it was loading when the last run ended.
  QFile marker(settingsFolder() + QStringLiteral("/plugin_loading.marker"));
  QDir().mkpath(settingsFolder());
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.write(file.toUtf8());
  marker.close();
  {
    auto w = window();
    // The marked plug-in is skipped at this start, so nothing is listed even though the file is in
    // place.
    EXPECT_TRUE(w->session().plugins().listings().isEmpty());
    const QString notice = w->session().notifications().pendingEntries().join(u'\n');
    EXPECT_TRUE(notice.contains(file)) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("Enable again"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("Skipped plugins"))) << notice.toStdString();

    SettingsDialog* d = w->settingsDialog();
    // ShowSettings comes first because each opening starts on General; only then is the Plugins
    // page selected.
    d->ShowSettings();
    d->showPage(SettingsDialog::Plugins);
    SkippedPluginsBox* box = d->pluginsPage()->skippedBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->title(), QStringLiteral("Skipped plugins"));
    ASSERT_EQ(box->list()->count(), 1);
    // The list shows the path with the platform's native separators, not the stored form.
    EXPECT_EQ(box->list()->item(0)->text(), QDir::toNativeSeparators(file));
    EXPECT_FALSE(box->enableButton()->isEnabled());  // nothing chosen yet
    box->list()->setCurrentRow(0);
    ASSERT_TRUE(box->enableButton()->isEnabled());
    // Enabling empties the list and the skipped-files set and hides the box, but the plug-in is
    // not loaded into this run.
    box->enableButton()->click();
    EXPECT_EQ(box->list()->count(), 0);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(w->session().plugins().skippedFiles().isEmpty());
    EXPECT_TRUE(w->session().plugins().listings().isEmpty());  // not before the next start
    // The dialog is hidden before the scope ends and the first program goes away.
    d->hide();
  }
  // A second program in the same process starts with the marker cleared, so the plug-in loads.
  // isVisibleTo is used because the dialog itself is not shown.
  auto next = window();
  ASSERT_EQ(next->session().plugins().listings().size(), 1);
  EXPECT_FALSE(next->settingsDialog()->pluginsPage()->skippedBox()->isVisibleTo(next->settingsDialog()));
}

TEST_F(PluginWindow, WithTheNoPluginsSwitchNothingIsLoadedOrTold) {
  install(QStringLiteral("tp_basic"), QStringLiteral("basic.zvp"));
  // With "-noplugins" nothing is loaded, the Plugins menu stays empty and the host-version message
  // is never sent, although the file is installed.
  auto w = window({QStringLiteral("-noplugins")});
  EXPECT_TRUE(w->session().plugins().listings().isEmpty());
  EXPECT_TRUE(captions(w->pluginButtons()->pluginsMenu()).isEmpty());
  EXPECT_TRUE(told().isEmpty());
}

TEST_F(PluginWindow, ARoomVisitIsToldInOrderAndRequestsAreCarriedOutAtOnce) {
  install(QStringLiteral("tp_basic"), QStringLiteral("basic.zvp"));
  // rightclick=2 is stored before the program starts, so the window starts with the right-click
  // option off its default; the settings test shows the default as "Disabled".
  RegistryStore(RegistryStore::settingsKey()).writeInteger(QStringLiteral("Settings"), QStringLiteral("rightclick"), 2);
  CamfrogSim sim;
  // The simulated client runs before the window; the wait then requires that the program
  // identified itself to it exactly once within 5 seconds.
  ASSERT_TRUE(sim.start());
  auto w = window();
  ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1; }, 5s));
  ASSERT_TRUE(sim.play({
      "own 2 1 Me",
      "enter Lounge",
      "users alice:4:22:0 Me:8:30:0",
      "speaker alice",
      "say alice do:100:Bot",
      "say alice do:208:40950=Wave",
      "say alice do:208:oops=Bad",
      "say alice do:101:hi alice",
      "menu alice 3 4660",
      "command alice 3 40950",
      "quit alice",
      "leave",
  }));
  // The client reports the line the plug-in had said as the user's own, after
  // the scenario's packets, which it wrote in one go.
  ASSERT_TRUE(waitUntil([&] { return told().contains(QStringLiteral("$TXT=Me:hi alice")); }, 10s));

  // The comparison is exact, so an extra, missing or reordered message fails. Lines alice says,
  // including the "do:" requests, still reach the plug-in as $TXT. "$SPEAKER=" comes once at
  // alice's quit and once at the leave.
  const QStringList expected{
      "$HOSTVER=Zorva-6-2-104 1",
      "$MYSTATE=online",
      "$MYUSERNAME=Me",
      "$MYSTATUS=0",
      "$MYSTATUSNAME=Online",
      "$MYGENDER=0",
      "$MYCFPRO=0",
      "$MYROOMSTATUS=U",
      "$MYROOMNAME=Lounge",
      "#ROOMENTER",
      "$JOIN$ADD=alice 4 22 0 2",
      "$MYROOMSTATUS=O",
      "$JOIN$ADD=Me 8 30 0 2",
      "$SPEAKER=alice",
      "$TXT=alice:do:100:Bot",
      "$TXT=alice:do:208:40950=Wave",
      "$TXT=alice:do:208:oops=Bad",
      "$TXT=alice:do:101:hi alice",
      "$MENUOPEN=3:4660:alice",
      "$MENUCLICK=3:40950:alice",
      "alice 40950",
      "$SPEAKER=",
      "$QUIT=alice",
      "$MYROOMSTATUS=",
      "$MYROOMNAME=",
      "$SPEAKER=",
      "#ROOMLEAVE",
      "$TXT=Me:hi alice",
  };
  EXPECT_EQ(told(), expected);
  // The request from "do:101:" is reported as handled in the journal, beside the messages told().
  EXPECT_TRUE(journal().contains(QStringLiteral("Basic request handled=1 101")));
  // The label set by one request holds for the next.
  ASSERT_TRUE(waitUntil([&] { return !sim.sentTexts().isEmpty(); }, 5s));
  // The label "Bot" comes from the earlier "do:100:Bot" line and the text from "do:101:hi alice".
  EXPECT_EQ(sim.sentTexts().first().label, QStringLiteral("Bot"));
  EXPECT_EQ(sim.sentTexts().first().text, QStringLiteral("hi alice"));
  EXPECT_TRUE(sim.sentTexts().first().visible);
  // Both entries are kept; only the one with a numeric id reaches the menu.
  EXPECT_EQ(w->session().pluginMenuEntries().texts(), (QStringList{"40950=Wave", "oops=Bad"}));
  // In the expected call, 4660 is the number from "menu alice 3 4660", and 40950 and "Wave" come
  // from the entry "40950=Wave".
  EXPECT_TRUE(fakes_.clientPopupMenu.calls.contains(QStringLiteral("entry 4660 40950 Wave")))
      << fakes_.clientPopupMenu.calls.join(u'\n').toStdString();
  // No popup-menu call mentions "Bad", so the non-numeric entry never reaches the client's menu.
  EXPECT_EQ(fakes_.clientPopupMenu.calls.filter(QStringLiteral("Bad")), QStringList());
}

}  // namespace
}  // namespace zorva
