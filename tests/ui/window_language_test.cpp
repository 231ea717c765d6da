// The windows in another language: the program's own catalogs (compiled by the
// build) translate every text the windows show, and the walker reaches the
// texts of every kind of control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "platform/fake/fake_platform.h"
#include "plugins/plugin_actions.h"
#include "settings/registry_store.h"
#include "shared/version.h"
#include "support/fake_prompts.h"
#include "support/http_test_server.h"
#include "translation/catalogs.h"
#include "ui/actions_box_window.h"
#include "ui/dialog_prompts.h"
#include "ui/main_window.h"
#include "ui/menu_captions.h"
#include "ui/messages_box.h"
#include "ui/modal_dialogs.h"
#include "ui/nickname_box.h"
#include "ui/operator_tab.h"
#include "ui/owner_dialogs.h"
#include "ui/pack_entry_dialog.h"
#include "ui/plugin_information_dialog.h"
#include "ui/program.h"
#include "ui/settings_dialog.h"
#include "ui/shortcuts_page.h"
#include "ui/update_dialog.h"
#include "ui/window_texts.h"
#include "web/update_check.h"

namespace zorva {
namespace {

// Collects every text the walker visits, in visiting order, by returning each text unchanged;
// whatever the callback returns is written back into the control, as the upper-casing pass in the
// next test shows, so returning the text leaves the window as it was.
QStringList textsOf(QWidget* window) {
  QStringList texts;
  forEachWindowText(window, [&texts](const QString& text) {
    texts.append(text);
    return text;
  });
  return texts;
}

// Builds one window holding each kind of control the walker has to handle, then checks both halves
// of its contract: every text is read, and the value the callback returns replaces that text.
TEST(WindowTexts, TheWalkerReachesEveryKindOfText) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("title"));
  auto* tabs = new QTabWidget(&window);
  auto* page = new QWidget;
  tabs->addTab(page, QStringLiteral("tab"));
  tabs->setTabToolTip(0, QStringLiteral("tab tip"));
  (new QLabel(QStringLiteral("label"), page))->setToolTip(QStringLiteral("label tip"));
  new QGroupBox(QStringLiteral("group"), page);
  auto* field = new QLineEdit(page);
  field->setPlaceholderText(QStringLiteral("placeholder"));
  field->setAccessibleName(QStringLiteral("field name"));
  field->setAccessibleDescription(QStringLiteral("field description"));
  auto* combo = new QComboBox(page);
  combo->addItems({QStringLiteral("combo 1"), QStringLiteral("combo 2")});
  (new QListWidget(page))->addItem(QStringLiteral("list item"));
  auto* tree = new QTreeWidget(page);
  tree->setHeaderLabels({QStringLiteral("column")});
  new QTreeWidgetItem(tree, {QStringLiteral("tree item")});
  auto* button = new QToolButton(page);
  button->setText(QStringLiteral("button"));
  // A menu that is not parented to the window is reached only through the tool button that shows
  // it, so its title, action text and action tip count among the window's texts.
  QMenu menu(QStringLiteral("menu"));  // not a child: reached through its button
  menu.addAction(QStringLiteral("action"))->setToolTip(QStringLiteral("action tip"));
  // The separator has no text and adds nothing to the expected list.
  menu.addSeparator();
  button->setMenu(&menu);
  // Because the walker stops at a child that is its own window, this title appears neither in the
  // collected list nor among the upper-cased texts.
  QWidget other(&window, Qt::Window);  // another window: translated with its own domain
  other.setWindowTitle(QStringLiteral("other window"));

  // Sorted because the test fixes only which texts are reached, not the order the walker visits
  // them in.
  QStringList texts = textsOf(&window);
  texts.sort();
  // Eighteen texts are expected; the other window's title is absent, and the separator adds none.
  EXPECT_EQ(texts, (QStringList{"action", "action tip", "button", "column", "combo 1", "combo 2", "field description",
                                "field name", "group", "label", "label tip", "list item", "menu", "placeholder", "tab",
                                "tab tip", "title", "tree item"}));
  // The second walk writes back each returned value, so every reached text becomes upper case
  // while the separate window keeps its title.
  forEachWindowText(&window, [](const QString& text) { return text.toUpper(); });
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("TAB"));
  EXPECT_EQ(combo->itemText(1), QStringLiteral("COMBO 2"));
  EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("ACTION"));
  // Accessible names are replaced like visible texts, not only read.
  EXPECT_EQ(field->accessibleName(), QStringLiteral("FIELD NAME"));
  EXPECT_EQ(other.windowTitle(), QStringLiteral("other window"));
}

// The program's windows, built with fake platform services.
struct Windows {
  // Member order matters: program is declared before main, so the program exists by the time main
  // is bound to the window it owns; the empty braces are the program's second argument.
  explicit Windows(platform::FakePlatform& fakes) : program(fakes.services(), {}), main(program.window()) {
    // Any exit question asked while these windows are torn down gets Exit at once, without a
    // prompt.
    main.setExitQuestion([] { return ExitChoice::Exit; });
  }
  // The order of this list is fixed, because the French test pairs the English and French texts of
  // the same window by index.
  QList<QWidget*> all() {
    return {&main, main.actionsBox(), main.newEntryDialog(), main.messagesBox(), main.settingsDialog()};
  }
  Program program;
  MainWindow& main;
};

class FrenchWindows : public ::testing::Test {
 protected:
  // Deselects the language after every test, so a French selection cannot reach a later test that
  // builds English windows.
  void TearDown() override { translation::deselectLanguage(); }
  platform::FakePlatform fakes_;
};

// Builds the windows twice, first in English and then in French, and compares the texts the walker
// reaches pair by pair in visiting order.
TEST_F(FrenchWindows, EveryTextOfEveryWindowIsTranslated) {
  QList<QStringList> english;
  {
    Windows windows(fakes_);
    for (QWidget* w : windows.all()) english.append(textsOf(w));
  }
  // Selects the French catalogs from the directory given by the TEST_LOCALE_DIR build definition;
  // only windows built after this call take French texts.
  translation::selectLanguage(QStringLiteral(TEST_LOCALE_DIR), QStringLiteral("fr"));
  Windows windows(fakes_);
  const QList<QWidget*> all = windows.all();
  // Names, and words that French writes the same way.
  const QSet<QString> same{"Zorva",
                           "Camfrog",
                           "Camfrog Video Chat",
                           "Camfrog Pro",
                           "ManyCam",
                           "Tarnbeck",
                           "Windows XP",
                           "Windows 7",
                           "Windows Vista",
                           "Whidbey",
                           "Terminal",
                           "Obsidian",
                           "Metal",
                           "Olive",
                           "Bots",
                           "Invisible",
                           "Menu",
                           "Global",
                           "Messages",
                           "Plugins",
                           "...",
                           "!",
                           "Informations...",
                           "Notifications",
                           "Style",
                           "Camfrog Translate",
                           "Zorva/Tarnbeck"};
  for (int i = 0; i < all.size(); ++i) {
    const QStringList french = textsOf(all[i]);
    // Equal counts are required because the comparison below pairs texts by position, and one
    // extra or missing text would shift every later pair; the window's object name tells which one
    // failed.
    ASSERT_EQ(french.size(), english[i].size()) << all[i]->objectName().toStdString();
    for (int k = 0; k < french.size(); ++k) {
      // Skips names and words spelled alike in both languages, as well as the program name
      // followed by its version, which reads the same in both.
      if (same.contains(english[i][k]) || english[i][k] == QStringLiteral("Zorva ") + programVersion()) continue;
      // Only a difference is checked: any French text that differs from the English one passes.
      EXPECT_NE(french[k], english[i][k]) << "left in English: " << english[i][k].toStdString();
    }
  }
  // Texts built at run time go through the default domain.
  EXPECT_NE(_("Zorva is ready"), QStringLiteral("Zorva is ready"));
}

// A menu filled when it opens takes its entries from the default catalog.
TEST_F(FrenchWindows, MenusFilledWhenTheyOpenAreTranslated) {
  // The language is selected before the windows are built, as for the fixed texts.
  translation::selectLanguage(QStringLiteral(TEST_LOCALE_DIR), QStringLiteral("fr"));
  Windows windows(fakes_);
  // Searches the whole main window for the operator tab; the test stops if there is none.
  auto* operatorTab = windows.main.findChild<OperatorTab*>();
  ASSERT_NE(operatorTab, nullptr);
  // The menu for "warn" is filled when it is asked for, so its captions show whether texts made at
  // run time go through the default catalog.
  const QStringList captions = menuCaptions(operatorTab->menuFor(QStringLiteral("warn")));
  ASSERT_FALSE(captions.isEmpty());
  // The first caption holds a backslash followed by n as two characters, exactly as the text is
  // kept; finding either English caption means the menu kept its source text.
  for (const QString& english :
       {QStringLiteral("Switch method\\nChange warning send method"), QStringLiteral("Cancel")})
    EXPECT_FALSE(captions.contains(english)) << captions.join(u'|').toStdString();
  // Also checks the other side: the menu shows the default catalog's own translation of Cancel.
  EXPECT_TRUE(captions.contains(_("Cancel"))) << captions.join(u'|').toStdString();
}

// The texts of a dialog while it shows: its title, labels and buttons (a
// message box's text and informative text are labels too).
QStringList shownTexts(QDialog* dialog) {
  // The title comes first, so an untranslated window title is caught as well.
  QStringList texts{dialog->windowTitle()};
  // findChildren searches recursively, so labels inside nested widgets count too; empty labels are
  // skipped.
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts.append(label->text());
  // Matching on QAbstractButton catches push buttons, check boxes and tool buttons alike.
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (!button->text().isEmpty()) texts.append(button->text());
  return texts;
}

// The words of texts that may hold markup and several lines: "<b>Status:
// Outdated</b>" and "Your version is 6.3\r\nLatest version is 6.4" give
// "Status: Outdated", "Your version is 6.3" and "Latest version is 6.4".
QStringList phrases(const QStringList& texts) {
  // Splits at any tag and at every line end, with or without a carriage return; it is static, so
  // the pattern is built only once. For example, "a<br>b\r\nc" gives "a", "b" and "c".
  static const QRegularExpression cut(QStringLiteral("<[^>]*>|\r?\n"));
  QStringList found;
  // Each piece is trimmed and kept only if it holds a Latin letter, so parts made of digits or
  // punctuation, such as "6.3" or "...", are never reported as English left behind.
  for (const QString& text : texts)
    for (const QString& part : text.split(cut, Qt::SkipEmptyParts))
      if (const QString phrase = part.trimmed(); !phrase.isEmpty() && phrase.contains(QRegularExpression("[A-Za-z]")))
        found.append(phrase);
  return found;
}

// Dialogs built while the program runs: each is shown once with no language
// selected and once under the French catalog, and none of its English words
// is left in what the French one shows.
class FrenchRunTimeDialogs : public FrenchWindows {
 protected:
  // Deletes the service address written by the update cases, then runs the base TearDown so the
  // language is deselected too.
  void TearDown() override {
    RegistryStore(RegistryStore::settingsKey()).deleteKey(QStringLiteral("Settings"), QStringLiteral("site_service"));
    FrenchWindows::TearDown();
  }
  // The texts the dialog of `name` shows.
  QStringList show(const std::string& name) {
    // Every branch builds its dialog anew, so the English and French calls read texts from fresh
    // objects.
    if (name == "plugin information") {
      PluginListing plugin;
      plugin.name = QStringLiteral("Basic");
      plugin.version = QStringLiteral("2.5");
      plugin.author = QStringLiteral("Tester");
      plugin.description = QStringLiteral("Basic plug-in");
      plugin.copyright = QStringLiteral("(c) Tester");
      // The date and the other fields are the same in both runs, so only the words differ between
      // them.
      plugin.lastUpdate = QDateTime(QDate(2024, 5, 1), QTime(12, 0));
      // The dialog is never shown; its texts are read straight after it is built.
      PluginInformationDialog dialog(plugin);
      return shownTexts(&dialog);
    }
    if (name == "geolocation button") {
      // Its caption at start, then as the nickname box changes to an address and back.
      Windows windows(fakes_);
      auto* button = windows.main.findChild<QPushButton*>(QStringLiteral("geolocate"));
      auto* nickname = windows.main.findChild<NicknameBox*>();
      // An empty result makes the caller's check on the English run fail.
      if (!button || !nickname) return {};
      QStringList texts{button->text()};
      // Alternates address, nickname and address so the caption has to change in both directions;
      // the result holds four captions.
      for (const QString& typed :
           {QStringLiteral("10.0.0.1"), QStringLiteral("alice"), QStringLiteral("192.168.1.2")}) {
        nickname->edit()->setText(typed);
        texts.append(button->text());
      }
      return texts;
    }
    // The two update cases share one setup and differ only in the reply the local server gives for
    // /ver.php.
    if (name == "update, outdated" || name == "update, up to date") {
      testing::HttpTestServer server;
      // As the update check test shows, UPGRADE leads to the outdated notice and LATEST to the
      // up-to-date one.
      server.answer("/ver.php", {name == "update, outdated" ? "UPGRADE 6.4" : "LATEST 6.3"});
      RegistryStore settings(RegistryStore::settingsKey());
      // Points the check at the local server; TearDown deletes this value again.
      settings.writeString(QStringLiteral("Settings"), QStringLiteral("site_service"), server.base());
      UpdateDialogs dialogs(nullptr, fakes_.shell);
      FakePrompts errors;
      UpdateCheck check(settings, fakes_.shell, errors, dialogs);
      QStringList texts;
      // The callback reads the dialog's texts and rejects it, so the modal check returns without
      // anyone clicking.
      whenDialogShows([&texts](QDialog* dialog) {
        texts = shownTexts(dialog);
        dialog->reject();
      });
      // true asks as the menu does, so even the up-to-date reply shows its dialog.
      check.CheckForUpdates(true);
      return texts;
    }
    if (name == "new shortcut") {
      Windows windows(fakes_);
      QStringList texts;
      whenDialogShows([&texts](QDialog* dialog) {
        // Only an input dialog's texts are kept, but every dialog is rejected, so the click
        // returns.
        if (auto* prompt = qobject_cast<QInputDialog*>(dialog)) texts = shownTexts(prompt);
        dialog->reject();
      });
      // Clicking the shortcuts page's add button opens the prompt for a new shortcut.
      windows.main.settingsDialog()->shortcutsPage()->addButton()->click();
      return texts;
    }
    // Dialogs of standard buttons: Qt's own words go through the default catalog.
    const auto textsOfDialogOpenedBy = [](const std::function<void()>& open) {
      QStringList texts;
      whenDialogShows([&texts](QDialog* dialog) {
        texts = shownTexts(dialog);
        dialog->reject();
      });
      open();
      return texts;
    };
    if (name == "owner password") return textsOfDialogOpenedBy([] { DialogOwnerPrompts(nullptr).ownerPassword(); });
    if (name == "confirmation")
      return textsOfDialogOpenedBy([this] { DialogPrompts(nullptr, fakes_.shell).confirm(QStringLiteral("Zorva")); });
    // An unknown name fails the test and gives an empty list.
    ADD_FAILURE() << "no dialog " << name;
    return {};
  }
};

// For each dialog, reads its English texts with no language selected, then its French texts, and
// looks for English phrases among the French ones.
TEST_F(FrenchRunTimeDialogs, NoEnglishIsLeftInThem) {
  // The plug-in's own texts, and words that French writes the same way.
  const QSet<QString> same{"Basic 2.5", "Basic plug-in", "OK", "Zorva"};
  for (const std::string name : {"plugin information", "geolocation button", "update, outdated", "update, up to date",
                                 "new shortcut", "owner password", "confirmation"}) {
    SCOPED_TRACE(name);
    // Deselects at the start of each round, because the round before left French selected.
    translation::deselectLanguage();
    const QStringList english = show(name);
    translation::selectLanguage(QStringLiteral(TEST_LOCALE_DIR), QStringLiteral("fr"));
    const QStringList french = show(name);
    // An empty English list would let the phrase check pass with nothing compared.
    ASSERT_FALSE(english.isEmpty());
    ASSERT_EQ(french.size(), english.size()) << french.join(u'|').toStdString();
    // Phrases are looked up in the whole French list rather than by position, since markup and
    // line breaks may split a translated text differently.
    const QStringList shown = phrases(french);
    for (const QString& phrase : phrases(english)) {
      if (same.contains(phrase)) continue;
      EXPECT_FALSE(shown.contains(phrase)) << "left in English: " << phrase.toStdString();
    }
  }
}

}  // namespace
}  // namespace zorva
