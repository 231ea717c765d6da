// The "Shortcuts" settings page through its widgets, over a hotkeys.ini and
// settings of a folder of its own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/fake/fake_platform.h"
#include "settings/profile_file.h"
#include "ui/hotkey_capture_edit.h"
#include "ui/modal_dialogs.h"
#include "ui/shortcuts_page.h"

namespace zorva {
namespace {

using platform::Beep;

// Each test gets its own temporary folder holding a hotkeys.ini with two sections, a script file,
// and a settings.ini that points the "Run" entry at that script. A page is built over these files,
// and its file chooser is replaced by a lambda.
class ShortcutsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two sections differ in every field, so the editor's contents show which entry is loaded.
    // "Block" is active, has a sound and uses action 0; "Run" is inactive, silent, uses action 3
    // and has execscript=1. Line ends are CRLF because one test compares the file's raw bytes.
    writeFile(file_,
              "[Block]\r\nactive=1\r\nplaysound=1\r\nsound=/s/ding.wav\r\naction=0\r\nhkey=ctrl+alt+b\r\n"
              "execscript=0\r\n"
              "[Run]\r\nactive=0\r\nplaysound=0\r\nsound=\r\naction=3\r\nhkey=F5\r\nexecscript=1\r\n");
    writeFile(script_, "begin end.");
    // The script path is kept in settings.ini under [Shortcuts], keyed by the entry name, not in
    // hotkeys.ini; the page reads it back from there when "Run" is selected.
    settings_.writeString(QStringLiteral("Shortcuts"), QStringLiteral("Run"), script_);
    page_ = std::make_unique<ShortcutsPage>(settings_, shell_, file_);
    // The chooser records each filter it is asked with and returns chosen_. Tests pick a file by
    // setting chosen_ before clicking a chooser button, then check filters_.last() afterwards;
    // chosen_ starts empty.
    page_->setFileChooser([this](const QString&, const QString& filter, const QString&) {
      filters_.append(filter);
      return chosen_;
    });
    // The page must be shown, because Qt reports isVisible() as true only when a widget and all
    // its ancestors are shown; otherwise the editor-visibility checks could never pass.
    page_->show();
  }
  // Every path lies inside dir_. The member initializers of file_, script_ and settings_ call
  // this, which works only because dir_ is declared before them and members are initialized in
  // declaration order.
  QString path(const char* name) const { return dir_.path() + u'/' + QString::fromLatin1(name); }
  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal assertion in a void helper only returns from the helper, so a failed open skips the
    // write, and the test goes on to fail on the contents.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray fileText() const {
    QFile file(file_);
    // A missing file reads as an empty array instead of failing, which lets tests compare before
    // and after.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QStringList names() const {
    QStringList names;
    for (int row = 0; row < page_->list()->count(); ++row) names.append(page_->list()->item(row)->text());
    return names;
  }
  // Clicks "Add new..." and answers the name dialog.
  void addNew(const QString& name, bool ok = true) {
    QString title, label;
    // title and label stay empty unless the callback ran, so the two checks after the click also
    // prove the name dialog appeared.
    whenDialogShows([&](QDialog* dialog) {
      auto* input = qobject_cast<QInputDialog*>(dialog);
      ASSERT_NE(input, nullptr);
      title = input->windowTitle();
      label = input->labelText();
      input->setTextValue(name);
      // accept() stands for OK with the typed text; reject() stands for Cancel.
      ok ? input->accept() : input->reject();
    });
    page_->addButton()->click();
    EXPECT_EQ(title, QStringLiteral("New Shortcut"));
    EXPECT_EQ(label, QStringLiteral("Enter unique name (alphanumeric)"));
  }

  // dir_ must stay first among the members; see path().
  QTemporaryDir dir_;
  QString file_ = path("hotkeys.ini");
  QString script_ = path("go.zvs");
  ProfileFile settings_{path("settings.ini")};
  platform::FakeShell shell_;
  std::unique_ptr<ShortcutsPage> page_;
  QStringList filters_;
  QString chosen_;
};

TEST_F(ShortcutsPageTest, ListsTheEntriesAndShowsTheSelectedOne) {
  EXPECT_EQ(names(), (QStringList{QStringLiteral("Block"), QStringLiteral("Run")}));
  EXPECT_EQ(page_->list()->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(page_->list()->item(1)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(page_->editor()->isVisible());
  EXPECT_FALSE(page_->saveButton()->isEnabled());

  // Until a row is selected the editor stays hidden and Save stays disabled. Selecting row 0 loads
  // "Block", whose stored "ctrl+alt+b" is shown as "Ctrl+Alt+B".
  page_->list()->setCurrentRow(0);
  EXPECT_TRUE(page_->editor()->isVisible());
  EXPECT_TRUE(page_->saveButton()->isEnabled());
  EXPECT_EQ(page_->keyEdit()->text(), QStringLiteral("Ctrl+Alt+B"));
  EXPECT_TRUE(page_->playSound()->isChecked());
  EXPECT_EQ(page_->soundPath()->text(), QStringLiteral("/s/ding.wav"));
  // action=0 selects the action radio button, and index 0 of the combo box reads "Instant
  // BlockMic".
  EXPECT_TRUE(page_->actionChoice()->isChecked());
  EXPECT_EQ(page_->actions()->currentText(), QStringLiteral("Instant BlockMic"));
  EXPECT_TRUE(page_->scriptPath()->text().isEmpty());

  page_->list()->setCurrentRow(1);
  EXPECT_EQ(page_->keyEdit()->text(), QStringLiteral("F5"));
  // execscript=1 selects the script radio button, while the combo box still shows action 3.
  EXPECT_TRUE(page_->scriptChoice()->isChecked());
  EXPECT_EQ(page_->actions()->currentText(), QStringLiteral("Open Zorva Actions"));
  EXPECT_EQ(page_->scriptPath()->text(), script_);
  // A stored script that is gone is not shown.
  QFile::remove(script_);
  // Moving away and back makes the page reload row 1; setting the current row to 1 again would not
  // change the row and so would not reload.
  page_->list()->setCurrentRow(0);
  page_->list()->setCurrentRow(1);
  EXPECT_TRUE(page_->scriptPath()->text().isEmpty());
}

TEST_F(ShortcutsPageTest, AddsANewEntryUnderTheNameRules) {
  addNew(QStringLiteral("Bad-Name"));  // not alphanumeric: the error beep, nothing added
  EXPECT_EQ(shell_.beeps, std::vector<Beep>{Beep::Error});
  addNew(QStringLiteral("   "));           // empty once trimmed
  addNew(QStringLiteral("block"));         // the name exists, whatever its case
  addNew(QStringLiteral("Other"), false);  // cancelled
  // Only the first rejection beeps: the blank name, the duplicate name and the cancel add no beep,
  // and none of them adds an entry.
  EXPECT_EQ(shell_.beeps.size(), 1u);
  EXPECT_EQ(names().size(), 2);

  const QByteArray before = fileText();
  // Surrounding spaces are trimmed, and digits count as alphanumeric.
  addNew(QStringLiteral("  Unblock2 "));
  EXPECT_EQ(shell_.beeps.back(), Beep::Information);
  EXPECT_EQ(names(), (QStringList{QStringLiteral("Block"), QStringLiteral("Run"), QStringLiteral("Unblock2")}));
  // The new section is appended after the existing bytes with defaults: inactive, no sound, action
  // 0, an empty key and no script.
  EXPECT_EQ(fileText(),
            before + "[Unblock2]\r\nactive=0\r\nplaysound=0\r\nsound=\r\naction=0\r\nhkey=\r\nexecscript=0\r\n");
  // Adding an entry does not select it, so the editor stays hidden.
  EXPECT_FALSE(page_->editor()->isVisible());
}

TEST_F(ShortcutsPageTest, TheFirstEntryCreatesTheFileAndItsFolder) {
  // file_ is reassigned so that fileText() reads the new path. The page built in SetUp is replaced
  // by one over a path whose folders do not exist yet.
  file_ = path("Zorva Data/Settings/hotkeys.ini");
  page_ = std::make_unique<ShortcutsPage>(settings_, shell_, file_);
  EXPECT_TRUE(names().isEmpty());
  addNew(QStringLiteral("First"));
  EXPECT_EQ(names(), QStringList{QStringLiteral("First")});
  EXPECT_TRUE(fileText().startsWith("[First]\r\nactive=0\r\n"));
}

TEST_F(ShortcutsPageTest, SavesTheCapturedCombinationTheTickAndTheChoices) {
  page_->list()->setCurrentRow(0);
  // A modifier pressed alone is not captured, so the earlier combination stays.
  QTest::keyClick(page_->keyEdit(), Qt::Key_Control, Qt::ControlModifier);  // a modifier alone changes nothing
  EXPECT_EQ(page_->keyEdit()->text(), QStringLiteral("Ctrl+Alt+B"));
  QTest::keyClick(page_->keyEdit(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
  // The captured text puts Shift before Ctrl, whatever order the modifier flags are given in.
  EXPECT_EQ(page_->keyEdit()->text(), QStringLiteral("Shift+Ctrl+U"));
  // The item's check box is what is saved as "active".
  page_->list()->item(0)->setCheckState(Qt::Unchecked);
  page_->playSound()->setChecked(false);
  chosen_ = path("other.wav");
  page_->soundChooser()->click();
  EXPECT_EQ(filters_.last(), QStringLiteral("Wave files (*.wav)"));
  // Index 1 is saved as action=1.
  page_->actions()->setCurrentIndex(1);
  page_->saveButton()->click();

  const ProfileFile file(file_);
  EXPECT_EQ(file.readString(QStringLiteral("Block"), QStringLiteral("hkey"), {}), QStringLiteral("Shift+Ctrl+U"));
  EXPECT_EQ(file.readString(QStringLiteral("Block"), QStringLiteral("active"), {}), QStringLiteral("0"));
  EXPECT_EQ(file.readString(QStringLiteral("Block"), QStringLiteral("playsound"), {}), QStringLiteral("0"));
  EXPECT_EQ(file.readString(QStringLiteral("Block"), QStringLiteral("sound"), {}), path("other.wav"));
  EXPECT_EQ(file.readString(QStringLiteral("Block"), QStringLiteral("action"), {}), QStringLiteral("1"));
  EXPECT_EQ(file.readString(QStringLiteral("Block"), QStringLiteral("execscript"), {}), QStringLiteral("0"));
  // With the action choice selected, saving writes no script path for "Block" into settings.ini.
  EXPECT_FALSE(settings_.valueExists(QStringLiteral("Shortcuts"), QStringLiteral("Block")));

  // The script choice with a present file stores its path; a missing one leaves it.
  writeFile(path("new.zvs"), "begin end.");
  page_->scriptChoice()->click();
  chosen_ = path("new.zvs");
  page_->scriptChooser()->click();
  // startsWith is used because the script filter goes on past its first part.
  EXPECT_TRUE(filters_.last().startsWith(QStringLiteral("Compatible files (*.zvs *.txt)")));
  page_->saveButton()->click();
  EXPECT_EQ(ProfileFile(file_).readString(QStringLiteral("Block"), QStringLiteral("execscript"), {}),
            QStringLiteral("1"));
  EXPECT_EQ(settings_.readString(QStringLiteral("Shortcuts"), QStringLiteral("Block"), {}), path("new.zvs"));
  // gone.zvs is never created, so this save keeps the earlier stored path.
  chosen_ = path("gone.zvs");
  page_->scriptChooser()->click();
  page_->saveButton()->click();
  EXPECT_EQ(settings_.readString(QStringLiteral("Shortcuts"), QStringLiteral("Block"), {}), path("new.zvs"));
}

// Deleting removes the section from hotkeys.ini and clears the selection, but leaves the entry's
// script path in settings.ini.
TEST_F(ShortcutsPageTest, DeletesTheSelectedEntryAndKeepsItsScriptPath) {
  page_->list()->setCurrentRow(1);
  page_->deleteButton()->click();
  EXPECT_EQ(names(), QStringList{QStringLiteral("Block")});
  EXPECT_FALSE(page_->editor()->isVisible());
  EXPECT_FALSE(page_->saveButton()->isEnabled());
  EXPECT_FALSE(ProfileFile(file_).sectionExists(QStringLiteral("Run")));
  EXPECT_EQ(settings_.readString(QStringLiteral("Shortcuts"), QStringLiteral("Run"), {}), script_);
}

}  // namespace
}  // namespace zorva
