// The settings dialog in the running window: what it shows, what it writes and
// in which order, what Cancel leaves alone, cloud mode, the start-up entry,
// what applying changes in the main window, and the hotkeys while it is open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/session.h"
#include "app/settings_form.h"
#include "automation/hot_keys.h"
#include "moderation/reason_pack.h"
#include "platform/fake/fake_platform.h"
#ifndef Q_OS_WIN
#include "platform/linux/xdg_autostart_entry.h"
#endif
#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "support/fake_prompts.h"
#include "support/recording_store.h"
#include "ui/actions_box_window.h"
#include "ui/event_settings_page.h"
#include "ui/main_window.h"
#include "ui/nickname_box.h"
#include "ui/operator_tab.h"
#include "ui/pack_page.h"
#include "ui/plugin_buttons.h"
#include "ui/settings_dialog.h"
#include "ui/settings_pages.h"
#include "ui/shortcuts_page.h"
#include "ui/yes_no_switch.h"
#include "support/running_program.h"

namespace zorva {
namespace {

// The order the dialog writes its values in.
QStringList saveOrder() {
  // These are the Settings names in write order: 29 of them, with "reasonchange" listed twice
  // (after "update" and after "reasonpack"), so an apply writes it twice.
  QStringList names{
      "startup",      "language",           "minimize",          "notiftype",  "notiftimeout", "update",
      "reasonchange", "showhints",          "tabbanlist",        "tabowner",   "tabgeo",       "rightclick",
      "opplus",       "warnprefix",         "kicksig",           "punishtime", "banexp",       "warnmethod",
      "onpunishkick", "onbanpunish",        "onbankick",         "reasonpack", "reasonchange", "sound_private",
      "sound_global", "file_sound_private", "file_sound_global", "log_room",   "log_dir"};
  // There are 14 events with 7 suffixes each, giving 98 names, followed by the three final ones:
  // 130 writes in all. The Events page shows 15 tabs, one more than this list.
  for (const char* event : {"onStartup", "onRoomEnter", "onRoomLeave", "onConnect", "onDisconnect", "onWarn", "onKick",
                            "onPunish", "onBan", "onJoin", "onQuit", "onTalk", "onRelease", "onKeyword"})
    for (const char* suffix : {"_playsound", "_sound", "_notif", "_notiftitle", "_notiftext", "_exec", "_execfile"})
      names.append(QString::fromLatin1(event) + QString::fromLatin1(suffix));
  names << "keywords"
        << "pwrcmd"
        << "bulkcmd";
  return names;
}

class SettingsDialogTest : public ::testing::Test {
 protected:
  // Both sections are erased and the hotkeys file removed, so every test opens with the defaults.
  // The two packs give a known list: "default" has one reason, "other" has two.
  void SetUp() override {
    settings_.eraseSection(QStringLiteral("Settings"));
    settings_.eraseSection(QStringLiteral("Events"));
    QFile::remove(hotkeysFile());
    writePackFile("default", "[R-0000]\r\nmenu=Spam\r\ntext=no spam\r\n");
    writePackFile("other", "[R-0000]\r\nmenu=Rude\r\ntext=be nice\r\n[R-0001]\r\nmenu=Flood\r\ntext=no flood\r\n");
  }
  static void writePackFile(const char* name, const QByteArray& text) {
    ensureFolder(packsFolder());
    // The file is written as <packs folder>/<name>.zvk, and the dialog lists it under <name>.
    QFile file(packsFolder() + u'/' + QString::fromLatin1(name) + QStringLiteral(".zvk"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  void TearDown() override { QFile::remove(hotkeysFile()); }
  // Events are processed after show, so work queued during start-up is done before the test looks
  // at the window.
  testing::RunningProgram shownWindow(const QStringList& parameters = {}) {
    auto window = testing::RunningProgram(fakes_.services(), parameters);
    window->setTimings(0, 60000);
    window->show();
    settle();
    return window;
  }
  static void settle() {
    // Events are processed five times, a fixed count, not until the queue is empty.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // The Section/name=text lines of the store's two sections.
  QStringList storeContents() const {
    // Each line has the form "Settings/name=value" or "Events/name=value"; Cancel is checked by
    // comparing these lines before and after.
    QStringList lines;
    for (const QString& section : {QStringLiteral("Settings"), QStringLiteral("Events")})
      for (const NameValue& pair : settings_.readSectionValues(section))
        lines.append(section + u'/' + pair.first + u'=' + pair.second);
    return lines;
  }
  platform::FakePlatform fakes_;
  // The program reads and writes the same settings key as settings_, so the test can read back
  // what the dialog saved.
  RegistryStore settings_{RegistryStore::settingsKey()};
};

TEST_F(SettingsDialogTest, OpensOnGeneralWithTheDefaultsOfAnEmptyStore) {
  auto window = shownWindow();
  SettingsDialog* d = window->settingsDialog();
  ASSERT_NE(d, nullptr);
  // The dialog exists as soon as the window is shown, but stays hidden until it is opened.
  EXPECT_FALSE(d->isVisible());
  // The settings button's first menu entry opens it.
  window->pluginButtons()->openSettingsAction()->trigger();
  ASSERT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Zorva Settings"));
  EXPECT_FALSE(d->isModal());
  EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
  // Equal minimum and maximum sizes mean the dialog cannot be resized.
  EXPECT_EQ(d->minimumSize(), d->maximumSize());
  EXPECT_EQ(d->currentPage(), SettingsDialog::General);
  EXPECT_TRUE(d->saveAndCloseButton()->font().bold());
  EXPECT_FALSE(d->cancelButton()->font().bold());

  GeneralPage* g = d->generalPage();
  EXPECT_FALSE(g->startup()->isChecked());
  EXPECT_TRUE(g->update()->isChecked());
  EXPECT_TRUE(g->hints()->isChecked());
  EXPECT_FALSE(g->minimize()->isChecked());
  EXPECT_EQ(g->language()->itemText(0), QStringLiteral("Default"));
  EXPECT_EQ(g->language()->currentIndex(), 0);
  EXPECT_FALSE(g->restartNote()->isVisible());

  OperationPage* o = d->operationPage();
  EXPECT_EQ(o->warnPrefix()->text(), QStringLiteral("(st) $nick (st),"));
  EXPECT_EQ(o->warnMethod()->currentText(), QStringLiteral("Public (visible in room)"));
  EXPECT_EQ(o->warnMethod()->itemText(1), QStringLiteral("Private  (via /msg)"));
  EXPECT_EQ(o->warnMethod()->itemText(2), QStringLiteral("Private  (via /msg) + Team Info (via /msg 'opw')"));
  EXPECT_TRUE(o->kickAfterPunish()->isChecked());
  EXPECT_TRUE(o->opplus()->isChecked());
  EXPECT_EQ(d->packPage()->packs()->currentText(), QStringLiteral("default"));
  EXPECT_EQ(d->packPage()->kinds()->currentIndex(), 0);
  EXPECT_FALSE(d->autoSwitch()->isChecked());
  // The editor is checked relative to its page, so the result does not depend on whether the page
  // is on screen.
  EXPECT_FALSE(d->shortcutsPage()->editor()->isVisibleTo(d->shortcutsPage()));
  EXPECT_FALSE(d->shortcutsPage()->saveButton()->isEnabled());

  EventSettingsPage* e = d->eventsPage();
  EXPECT_EQ(e->tabs()->currentIndex(), 0);
  // Tab 12 is "On Release", 13 is "On Keyword" and the extra 14 is "On Message", which holds the
  // private and global message controls.
  ASSERT_EQ(e->tabs()->count(), 15);
  EXPECT_EQ(e->tabs()->tabText(0), QStringLiteral("On Startup"));
  EXPECT_EQ(e->tabs()->tabText(12), QStringLiteral("On Release"));
  EXPECT_EQ(e->tabs()->tabText(13), QStringLiteral("On Keyword"));
  EXPECT_EQ(e->tabs()->tabText(14), QStringLiteral("On Message"));
  EXPECT_TRUE(e->keywords()->text().isEmpty());
  EXPECT_FALSE(e->privateMessage().playSound->isChecked());

  AdvancedPage* a = d->advancedPage();
  EXPECT_TRUE(a->banListTab()->isChecked() && a->banListTab()->isEnabled());
  EXPECT_EQ(a->rightClick()->currentText(), QStringLiteral("Disabled"));
  EXPECT_EQ(a->notificationStyle()->currentText(), QStringLiteral("Zorva Default"));
  EXPECT_EQ(a->notificationTimeout()->value(), 4);
  EXPECT_EQ(a->notificationTimeout()->minimum(), 2);
  EXPECT_EQ(a->notificationTimeout()->maximum(), 30);
  EXPECT_EQ(a->logsFolder()->text(), logsFolder());
  // "Immediate commands" is shown off although the commands go without pauses.
  EXPECT_FALSE(d->featuresPage()->immediateCommands()->isChecked());
  EXPECT_FALSE(d->featuresPage()->bulkActions()->isChecked());
}

// Ctrl+PgDown and Ctrl+PgUp step through the pages from the keyboard, round
// at both ends.
TEST_F(SettingsDialogTest, CtrlPageKeysStepThroughThePages) {
  auto window = shownWindow();
  SettingsDialog* d = window->settingsDialog();
  d->ShowSettings();
  // Key clicks need the dialog to be the active window, so the test waits for activation before
  // sending any keys.
  QApplication::setActiveWindow(d);
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  // From General, PgDown goes to Operation. Two PgUps go back to General and then wrap to Plugins,
  // the last page. One PgDown then wraps forward to General.
  QTest::keyClick(d, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(d->currentPage(), SettingsDialog::Operation);
  QTest::keyClick(d, Qt::Key_PageUp, Qt::ControlModifier);
  QTest::keyClick(d, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(d->currentPage(), SettingsDialog::Plugins);
  QTest::keyClick(d, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(d->currentPage(), SettingsDialog::General);
}

TEST_F(SettingsDialogTest, ShowsTheStoredValuesAtEachOpening) {
  auto window = shownWindow();
  SettingsDialog* d = window->settingsDialog();
  // The values are written after the window is already shown, so the check below shows that
  // ShowSettings rereads the store at each opening.
  settings_.writeBool("Settings", "update", false);
  settings_.writeString("Settings", "warnprefix", "Hey $nick");
  settings_.writeInteger("Settings", "warnmethod", 2);
  settings_.writeString("Settings", "notiftype", "loud");  // unreadable: the default
  settings_.writeInteger("Settings", "notiftimeout", 12);
  settings_.writeBool("Settings", "pwrcmd", true);
  settings_.writeBool("Events", "onKick_notif", true);
  settings_.writeString("Events", "onKick_notiftitle", "Kicked");
  d->ShowSettings();
  EXPECT_FALSE(d->generalPage()->update()->isChecked());
  EXPECT_EQ(d->operationPage()->warnPrefix()->text(), QStringLiteral("Hey $nick"));
  EXPECT_EQ(d->operationPage()->warnMethod()->currentIndex(), 2);
  EXPECT_EQ(d->advancedPage()->notificationStyle()->currentIndex(), 1);
  EXPECT_EQ(d->advancedPage()->notificationTimeout()->value(), 12);
  EXPECT_TRUE(d->featuresPage()->immediateCommands()->isChecked());
  // Index 6 is onKick in the events' order (onStartup is 0), so these controls show the stored
  // onKick_notif and onKick_notiftitle.
  EXPECT_TRUE(d->eventsPage()->eventControls(6).notify->isChecked());
  EXPECT_EQ(d->eventsPage()->eventControls(6).title->text(), QStringLiteral("Kicked"));

  // The next opening starts afresh on "General", whatever was left.
  d->showPage(SettingsDialog::Events);
  d->eventsPage()->tabs()->setCurrentIndex(5);
  d->operationPage()->warnPrefix()->setText(QStringLiteral("edited"));
  // Cancel drops the edited prefix, and the reopening shows the value stored after it.
  d->cancel();
  settings_.writeString("Settings", "warnprefix", "Now $nick");
  d->ShowSettings();
  EXPECT_EQ(d->currentPage(), SettingsDialog::General);
  EXPECT_EQ(d->eventsPage()->tabs()->currentIndex(), 0);
  EXPECT_EQ(d->operationPage()->warnPrefix()->text(), QStringLiteral("Now $nick"));
}

TEST_F(SettingsDialogTest, ApplyWritesEveryValueInItsOrderAndStaysOpen) {
  auto window = shownWindow();
  testing::RecordingStore recording(settings_);
  FakePrompts prompts;
  // A separate dialog is built over a RecordingStore that wraps settings_, so every write it makes
  // is recorded. The pack-editing callback always returns no entry.
  SettingsDialog d(window->session(), recording, false, prompts,
                   [](const QString&, const PackEntry&) { return std::optional<PackEntry>(); });
  d.ShowSettings();
  // The recording is cleared after opening, so only the apply's writes are compared.
  recording.writes.clear();
  d.eventsPage()->keywords()->setText(QStringLiteral("pizza, free nitro"));
  d.applyButton()->click();
  // The whole name list must match exactly, all 130 entries in order, including the repeated
  // "reasonchange".
  EXPECT_EQ(recording.names(), saveOrder());
  EXPECT_EQ(recording.written("keywords"), QStringLiteral("pizza, free nitro"));
  EXPECT_TRUE(d.isVisible());
  // Booleans as the store writes them, numbers in decimal.
  EXPECT_EQ(recording.written("startup"), QStringLiteral("0"));
  EXPECT_EQ(recording.written("update"), QStringLiteral("1"));
  EXPECT_EQ(recording.written("notiftimeout"), QStringLiteral("4"));
  EXPECT_EQ(recording.written("reasonpack"), QStringLiteral("default"));
  d.saveAndCloseButton()->click();
  EXPECT_FALSE(d.isVisible());
}

TEST_F(SettingsDialogTest, ApplyingReloadsTheSelectedPackIntoTheWindowAndTheActionsBox) {
  auto window = shownWindow();
  // The "default" pack written in SetUp has one reason; "other" has two, so the count shows which
  // one is loaded.
  ASSERT_EQ(window->session().pack().reasons().size(), 1);
  SettingsDialog* d = window->settingsDialog();
  QSignalSpy reloaded(d, &SettingsDialog::packReloaded);
  d->ShowSettings();
  d->packPage()->packs()->setCurrentText(QStringLiteral("other"));
  d->autoSwitch()->setChecked(true);
  // applyChanges stores the pack name and the switch, reloads the window's pack and emits
  // packReloaded exactly once, leaving the dialog open.
  d->applyChanges();
  EXPECT_EQ(settings_.read(setting::reasonpack), QStringLiteral("other"));
  EXPECT_TRUE(settings_.read(setting::reasonchange));
  EXPECT_EQ(window->session().pack().reasons().size(), 2);
  EXPECT_EQ(reloaded.count(), 1);
  EXPECT_TRUE(d->isVisible());
}

TEST_F(SettingsDialogTest, CancelLeavesEveryStoredValueAlone) {
  auto window = shownWindow();
  settings_.writeString("Settings", "kicksig", "by mod");
  SettingsDialog* d = window->settingsDialog();
  d->ShowSettings();
  // The snapshot is taken after the dialog has opened, so the values it read are part of the
  // baseline.
  const QStringList before = storeContents();
  d->generalPage()->startup()->setChecked(true);
  d->operationPage()->kickSignature()->setText(QStringLiteral("changed"));
  d->advancedPage()->ownerTab()->setChecked(false);
  d->eventsPage()->eventControls(0).playSound->setChecked(true);
  d->featuresPage()->bulkActions()->setChecked(true);
  d->cancelButton()->click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(storeContents(), before);
  // No change to the start-up entry is made on Cancel, although the startup box was ticked.
  EXPECT_EQ(fakes_.startup.changes, 0);
  EXPECT_TRUE(window->tabs()->isTabVisible(MainWindow::OwnerTab));
}

TEST_F(SettingsDialogTest, CloudModeHidesTheBanExpirationAndKeepsItsStoredValue) {
  settings_.writeString("Settings", "banexp", "expire month");
  auto window = shownWindow({QStringLiteral("-cloud")});
  SettingsDialog* d = window->settingsDialog();
  d->ShowSettings();
  EXPECT_FALSE(d->operationPage()->banExpiration()->isVisibleTo(d->operationPage()));
  EXPECT_FALSE(d->operationPage()->banPresets()->isVisibleTo(d->operationPage()));
  EXPECT_FALSE(d->operationPage()->banExpirationLabel()->isVisibleTo(d->operationPage()));
  // In cloud mode the ban-list tab box is disabled, and the three ban-expiration controls are
  // hidden.
  EXPECT_FALSE(d->advancedPage()->banListTab()->isEnabled());
  d->operationPage()->banExpiration()->setText(QStringLiteral("no-expire"));
  d->saveAndClose();
  // The text typed into the hidden field is not saved, so the value stored before start remains.
  EXPECT_EQ(settings_.read(setting::banexp), QStringLiteral("expire month"));
  // The ban-list tab stays hidden in cloud mode, whatever the box says.
  EXPECT_FALSE(window->tabs()->isTabVisible(MainWindow::BanListTab));
}

TEST_F(SettingsDialogTest, PresetMenusFillTheirFields) {
  auto window = shownWindow();
  SettingsDialog* d = window->settingsDialog();
  d->ShowSettings();
  QMenu* punish = d->operationPage()->punishPresets()->menu();
  QStringList captions;
  for (QAction* action : punish->actions()) captions.append(action->text());
  // The punish-time menu lists punishTimePresets() as captions, in the same order.
  EXPECT_EQ(captions, punishTimePresets());
  // Triggering the eleventh preset puts "52 hours" into the field, and the last ban preset puts
  // "no-expire"; both are stored on apply.
  punish->actions()[10]->trigger();
  EXPECT_EQ(d->operationPage()->punishTime()->text(), QStringLiteral("52 hours"));
  d->operationPage()->banPresets()->menu()->actions().last()->trigger();
  EXPECT_EQ(d->operationPage()->banExpiration()->text(), QStringLiteral("no-expire"));
  d->applyChanges();
  EXPECT_EQ(settings_.read(setting::punishtime), QStringLiteral("52 hours"));
  EXPECT_EQ(settings_.read(setting::banexp), QStringLiteral("no-expire"));
}

TEST_F(SettingsDialogTest, MessageSoundsAndEventFilesSurviveAReopening) {
  auto window = shownWindow();
  SettingsDialog* d = window->settingsDialog();
  QStringList asked;
  // The chooser replaces the file dialog: it records each caption and filter, then answers the
  // wave path for the wave caption and the script path for anything else.
  d->setFileChooser([&](const QString& caption, const QString& filter, const QString&) {
    asked.append(caption + u'|' + filter);
    return caption == QStringLiteral("Choose a wave file") ? QStringLiteral("/sounds/ding.wav")
                                                           : QStringLiteral("/scripts/hello.zvs");
  });
  d->ShowSettings();
  d->eventsPage()->privateMessage().playSound->setChecked(true);
  d->eventsPage()->privateMessage().chooser->click();
  // Index 3 is onConnect, so its script choice and run box are what come back after reopening.
  d->eventsPage()->eventControls(3).scriptChooser->click();
  d->eventsPage()->eventControls(3).runScript->setChecked(true);
  EXPECT_EQ(asked, (QStringList{"Choose a wave file|Wave files (*.wav)",
                                "Choose a script file|Compatible files (*.zvs *.txt);;ZorvaScripts files (*.zvs);;"
                                "Text files (*.txt)"}));
  d->saveAndClose();
  EXPECT_EQ(settings_.read(setting::fileSoundPrivate), QStringLiteral("/sounds/ding.wav"));
  d->ShowSettings();
  EXPECT_TRUE(d->eventsPage()->privateMessage().playSound->isChecked());
  EXPECT_EQ(d->eventsPage()->privateMessage().sound->text(), QStringLiteral("/sounds/ding.wav"));
  // Only the private message's sound was set; the global one stays unticked after reopening.
  EXPECT_FALSE(d->eventsPage()->globalMessage().playSound->isChecked());
  EXPECT_TRUE(d->eventsPage()->eventControls(3).runScript->isChecked());
  EXPECT_EQ(d->eventsPage()->eventControls(3).script->text(), QStringLiteral("/scripts/hello.zvs"));
  // The scripting documentation opens the product's help page.
  d->eventsPage()->eventControls(9).documentation->click();
  ASSERT_EQ(fakes_.shell.opened.size(), 1);
  EXPECT_TRUE(fakes_.shell.opened[0].endsWith(QStringLiteral("help/customization/scripting/")));
}

TEST_F(SettingsDialogTest, ChoosingALanguageShowsTheRestartNoteAndSavesTheFolderName) {
  QTemporaryDir locale;
  // The one subfolder "fr" in the locale folder makes two choices, "Default" and "fr", and the
  // folder name itself is what gets stored.
  QDir(locale.path()).mkpath(QStringLiteral("fr"));
  auto window = shownWindow();
  SettingsDialog* d = window->settingsDialog();
  d->setLocaleFolder(locale.path());
  d->ShowSettings();
  QComboBox* language = d->generalPage()->language();
  ASSERT_EQ(language->count(), 2);
  EXPECT_FALSE(d->generalPage()->restartNote()->isVisible());
  language->setCurrentIndex(1);
  EXPECT_TRUE(d->generalPage()->restartNote()->isVisible());
  d->saveAndClose();
  EXPECT_EQ(settings_.read(setting::language), QStringLiteral("fr"));
  d->ShowSettings();  // opened again: the stored choice, the note hidden
  // The reopened dialog reads back the stored "fr" as index 1, and the restart note shows only
  // after a change made in this opening.
  EXPECT_EQ(language->currentIndex(), 1);
  EXPECT_FALSE(d->generalPage()->restartNote()->isVisible());
}

TEST_F(SettingsDialogTest, ApplyingShowsAndHidesTabsAndTheBanButtonAndSwitchesBulkSelection) {
  auto window = shownWindow();
  SettingsDialog* d = window->settingsDialog();
  QToolButton* ban = window->operatorTab()->button(QStringLiteral("ban"));
  NicknameBox* box = window->nicknameBox();
  d->ShowSettings();
  d->advancedPage()->ownerTab()->setChecked(false);
  d->advancedPage()->geolocationTab()->setChecked(false);
  d->operationPage()->opplus()->setChecked(false);
  d->generalPage()->hints()->setChecked(false);
  d->featuresPage()->bulkActions()->setChecked(false);
  d->applyChanges();
  // The ban-list tab stays visible because its box keeps its default tick and the window is not in
  // cloud mode.
  EXPECT_TRUE(window->tabs()->isTabVisible(MainWindow::BanListTab));
  EXPECT_FALSE(window->tabs()->isTabVisible(MainWindow::OwnerTab));
  EXPECT_FALSE(window->tabs()->isTabVisible(MainWindow::GeolocationTab));
  // With opplus and hints off, the ban button is hidden and has no tooltip; bulk selection is off
  // and the nickname box's footer note is empty.
  EXPECT_FALSE(ban->isVisibleTo(window->operatorTab()));
  EXPECT_TRUE(ban->toolTip().isEmpty());
  EXPECT_FALSE(box->bulkMode());
  EXPECT_TRUE(box->footerNote()->text().isEmpty());

  d->advancedPage()->ownerTab()->setChecked(true);
  d->advancedPage()->banListTab()->setChecked(false);
  d->operationPage()->opplus()->setChecked(true);
  d->generalPage()->hints()->setChecked(true);
  d->featuresPage()->bulkActions()->setChecked(true);
  d->saveAndClose();
  // saveAndClose applies in the same way as applyChanges, so the second set of changes is visible
  // in the window too.
  EXPECT_FALSE(window->tabs()->isTabVisible(MainWindow::BanListTab));
  EXPECT_TRUE(window->tabs()->isTabVisible(MainWindow::OwnerTab));
  EXPECT_TRUE(ban->isVisibleTo(window->operatorTab()));
  EXPECT_FALSE(ban->toolTip().isEmpty());
  EXPECT_TRUE(box->bulkMode());
  // Bulk mode switches the list to extended selection and sets the footer's note and button.
  EXPECT_EQ(box->list()->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_TRUE(box->footerNote()->text().contains(QStringLiteral("Hold CTRL for multi-select")));
  EXPECT_EQ(box->footerButton()->text(), QStringLiteral("Done"));
}

TEST_F(SettingsDialogTest, HotkeysDoNothingWhileItIsOpenAndWorkAgainAfterwards) {
  ensureFolder(settingsFolder());
  QFile file(hotkeysFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // This writes one active hotkey bound to F5; pressing it opens the actions box, as the loop
  // checks.
  file.write("[Actions]\r\nactive=1\r\naction=3\r\nhkey=F5\r\n");
  file.close();
  auto window = shownWindow();
  const auto pressF5 = [this] {
    // key() returns 0 when F5 is not registered, so pressF5 is true only when the key was found
    // and pressed.
    const int id = fakes_.hotkeys.registered.key(QKeyCombination(Qt::Key_F5), 0);
    if (id) fakes_.hotkeys.press(id);
    return id != 0;
  };
  SettingsDialog* d = window->settingsDialog();
  // Each way of closing switches them on again: Cancel, Save and Close, the window's own close.
  const std::function<void()> closings[] = {[d] { d->cancel(); }, [d] { d->saveAndClose(); }, [d] { d->close(); }};
  for (const auto& closeIt : closings) {
    d->ShowSettings();
    EXPECT_FALSE(pressF5());
    d->applyChanges();  // applying rebuilds them, still off
    EXPECT_FALSE(pressF5());
    EXPECT_FALSE(window->actionsBox()->isVisible());
    closeIt();
    // After any closing, the hotkeys are active again, and F5 opens the actions box, which is
    // hidden before the next round.
    EXPECT_TRUE(window->session().hotkeys().isActive());
    EXPECT_TRUE(pressF5());
    EXPECT_TRUE(window->actionsBox()->isVisible());
    window->actionsBox()->hideBox();
  }
}

TEST_F(SettingsDialogTest, TheHotkeyActionOpenSettingsOpensIt) {
  ensureFolder(settingsFolder());
  QFile file(hotkeysFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A Ctrl+F6 hotkey with action 2 is registered at start, and pressing it opens the dialog.
  file.write("[Settings]\r\nactive=1\r\naction=2\r\nhkey=Ctrl+F6\r\n");
  file.close();
  auto window = shownWindow();
  const int id = fakes_.hotkeys.registered.key(QKeyCombination(Qt::ControlModifier, Qt::Key_F6), 0);
  ASSERT_NE(id, 0);
  fakes_.hotkeys.press(id);
  EXPECT_TRUE(window->settingsDialog()->isVisible());
  // Once the dialog is open, no hotkey remains registered, matching the test above where keys do
  // nothing while it is open.
  EXPECT_TRUE(fakes_.hotkeys.registered.isEmpty());
}

#ifndef Q_OS_WIN  // the XDG autostart entry; the Run key has its own test on Windows
TEST_F(SettingsDialogTest, RunOnStartupWritesAndRemovesTheAutostartEntry) {
  platform::XdgAutostartEntry autostart;
  // The real XDG autostart entry takes the place of the fake start-up service, and the other
  // services remain fakes.
  platform::Services services{fakes_.shell,
                              fakes_.sound,
                              fakes_.systemInfo,
                              fakes_.clientStatusWindow,
                              fakes_.clientPopupMenu,
                              fakes_.hotkeys,
                              fakes_.notifier,
                              fakes_.instanceChannel,
                              autostart};
  testing::RunningProgram program(services);
  MainWindow& window = *program;
  window.setTimings(0, 60000);
  window.show();
  settle();
  SettingsDialog* d = window.settingsDialog();
  // entryFile() is the path that applying with "startup" ticked creates and that saving with it
  // unticked removes again.
  const QString entry = platform::XdgAutostartEntry::entryFile();
  d->ShowSettings();
  d->generalPage()->startup()->click();
  d->applyChanges();
  EXPECT_TRUE(QFileInfo::exists(entry));
  EXPECT_TRUE(settings_.read(setting::startup));
  d->generalPage()->startup()->click();
  d->saveAndClose();
  EXPECT_FALSE(QFileInfo::exists(entry));
  EXPECT_FALSE(settings_.read(setting::startup));
}
#endif

}  // namespace
}  // namespace zorva
