// The windows in another language: the program's own catalogs (compiled by the
// build) translate every text the windows show, and the walker reaches the
// texts of every kind of control.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/fake/fake_platform.h"
#include "shared/version.h"
#include "translation/catalogs.h"
#include "ui/actions_box_window.h"
#include "ui/main_window.h"
#include "ui/menu_captions.h"
#include "ui/messages_box.h"
#include "ui/operator_tab.h"
#include "ui/pack_entry_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/window_texts.h"

namespace zorva {
namespace {

QStringList textsOf(QWidget* window) {
  QStringList texts;
  forEachWindowText(window, [&texts](const QString& text) {
    texts.append(text);
    return text;
  });
  return texts;
}

TEST(WindowTexts, TheWalkerReachesEveryKindOfText) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("title"));
  auto* tabs = new QTabWidget(&window);
  auto* page = new QWidget;
  tabs->addTab(page, QStringLiteral("tab"));
  tabs->setTabToolTip(0, QStringLiteral("tab tip"));
  (new QLabel(QStringLiteral("label"), page))->setToolTip(QStringLiteral("label tip"));
  new QGroupBox(QStringLiteral("group"), page);
  (new QLineEdit(page))->setPlaceholderText(QStringLiteral("placeholder"));
  auto* combo = new QComboBox(page);
  combo->addItems({QStringLiteral("combo 1"), QStringLiteral("combo 2")});
  (new QListWidget(page))->addItem(QStringLiteral("list item"));
  auto* tree = new QTreeWidget(page);
  tree->setHeaderLabels({QStringLiteral("column")});
  new QTreeWidgetItem(tree, {QStringLiteral("tree item")});
  auto* button = new QToolButton(page);
  button->setText(QStringLiteral("button"));
  QMenu menu(QStringLiteral("menu"));  // not a child: reached through its button
  menu.addAction(QStringLiteral("action"))->setToolTip(QStringLiteral("action tip"));
  menu.addSeparator();
  button->setMenu(&menu);
  QWidget other(&window, Qt::Window);  // another window: translated with its own domain
  other.setWindowTitle(QStringLiteral("other window"));

  QStringList texts = textsOf(&window);
  texts.sort();
  EXPECT_EQ(texts,
            (QStringList{"action", "action tip", "button", "column", "combo 1", "combo 2", "group", "label",
                         "label tip", "list item", "menu", "placeholder", "tab", "tab tip", "title", "tree item"}));
  forEachWindowText(&window, [](const QString& text) { return text.toUpper(); });
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("TAB"));
  EXPECT_EQ(combo->itemText(1), QStringLiteral("COMBO 2"));
  EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("ACTION"));
  EXPECT_EQ(other.windowTitle(), QStringLiteral("other window"));
}

// The program's windows, built with fake platform services.
struct Windows {
  explicit Windows(platform::FakePlatform& fakes) : main(fakes.services(), {}) {
    main.setExitQuestion([] { return ExitChoice::Exit; });
  }
  QList<QWidget*> all() {
    return {&main, main.actionsBox(), main.newEntryDialog(), main.messagesBox(), main.settingsDialog()};
  }
  MainWindow main;
};

class FrenchWindows : public ::testing::Test {
 protected:
  void TearDown() override { translation::deselectLanguage(); }
  platform::FakePlatform fakes_;
};

TEST_F(FrenchWindows, EveryTextOfEveryWindowIsTranslated) {
  QList<QStringList> english;
  {
    Windows windows(fakes_);
    for (QWidget* w : windows.all()) english.append(textsOf(w));
  }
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
    ASSERT_EQ(french.size(), english[i].size()) << all[i]->objectName().toStdString();
    for (int k = 0; k < french.size(); ++k) {
      if (same.contains(english[i][k]) || english[i][k] == QStringLiteral("Zorva ") + programVersion()) continue;
      EXPECT_NE(french[k], english[i][k]) << "left in English: " << english[i][k].toStdString();
    }
  }
  // Texts built at run time go through the default domain.
  EXPECT_NE(_("Zorva is ready"), QStringLiteral("Zorva is ready"));
}

// A menu filled when it opens takes its entries from the default catalog.
TEST_F(FrenchWindows, MenusFilledWhenTheyOpenAreTranslated) {
  translation::selectLanguage(QStringLiteral(TEST_LOCALE_DIR), QStringLiteral("fr"));
  Windows windows(fakes_);
  auto* operatorTab = windows.main.findChild<OperatorTab*>();
  ASSERT_NE(operatorTab, nullptr);
  const QStringList captions = menuCaptions(operatorTab->menuFor(QStringLiteral("warn")));
  ASSERT_FALSE(captions.isEmpty());
  for (const QString& english :
       {QStringLiteral("Switch method\\nChange warning send method"), QStringLiteral("Cancel")})
    EXPECT_FALSE(captions.contains(english)) << captions.join(u'|').toStdString();
  EXPECT_TRUE(captions.contains(_("Cancel"))) << captions.join(u'|').toStdString();
}

}  // namespace
}  // namespace zorva
