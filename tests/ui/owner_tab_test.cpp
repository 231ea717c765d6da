/*
 * Tests OwnerTab with OwnerCommands and dialog-based owner prompts over a journal that records
 * each sent line and the sender label it went out under. Small helpers read menu titles and dialog
 * labels, type into the input field and pick from the choice list. Each test arms whenDialogShows
 * before pressing a button or triggering a menu entry, so the modal dialog that opens is answered
 * from inside its own event loop. Afterwards the test checks the journal lines, the labels and
 * that no modal dialog is left open.
 */
#include "ui/owner_tab.h"
#include "support/menu_lookup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

#include "moderation/owner_commands.h"
#include "support/labelled_journal.h"
#include "ui/modal_dialogs.h"
#include "ui/owner_dialogs.h"

namespace zorva {
namespace {

using testing::entry;

// Separators become "-" so expected lists can show where they fall.
QStringList titles(QMenu* menu) {
  QStringList result;
  for (QAction* action : menu->actions()) result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
  return result;
}

// A missing label yields a "<no name>" text instead of a null pointer, so the comparison fails
// with a readable message rather than crashing.
QString text(QDialog* dialog, const char* name) {
  auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// ASSERT_NE here returns only from this helper, not from the calling test. A missing field
// therefore stops the typing, and the test then shows the wrong result.
void typeLine(QDialog* dialog, const QString& value) {
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("input"));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->text().isEmpty());  // every opening starts empty
  edit->setText(value);
}

// The find is asserted first because setCurrentIndex(-1) would clear the choice silently instead
// of failing.
void choose(QDialog* dialog, const QString& value) {
  auto* list = dialog->findChild<QComboBox*>(QStringLiteral("choices"));
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->findText(value), 0) << value.toStdString();
  list->setCurrentIndex(list->findText(value));
}

// Members are built in declaration order: the journal, then the prompts, then commands over the
// channel and prompts, then the tab over commands and settings.
class OwnerTabTest : public ::testing::Test {
 protected:
  // "Zorva" is the label each MenuCase expects unless it names another.
  void SetUp() override { j.channel.setSenderLabel(QStringLiteral("Zorva")); }
  // Chooses the entry at `path` (sub-menu titles, then the entry) of a menu
  // button's menu.
  void choosePath(const QString& button, const QStringList& path) {
    QMenu* menu = tab.menuFor(button);
    for (int i = 0; i + 1 < path.size(); ++i) {
      QAction* sub = entry(menu, path[i]);
      ASSERT_TRUE(sub && sub->menu()) << path[i].toStdString();
      menu = sub->menu();
    }
    QAction* chosen = entry(menu, path.last());
    ASSERT_NE(chosen, nullptr) << path.last().toStdString();
    chosen->trigger();
  }

  LabelledJournal j;
  DialogOwnerPrompts prompts{nullptr};
  OwnerCommands commands{j.channel, prompts};
  OwnerTab tab{commands, j.settings};
};

// Button names and captions differ: "camsonly" shows "Cams Only" and "motd" shows "Motd/Topic".
TEST_F(OwnerTabTest, ButtonsAndMenus) {
  for (const char* name :
       {"antiflood", "camsonly", "moderator", "nobots", "nospam", "teensonly", "access", "timers", "motd", "more"})
    EXPECT_NE(tab.button(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(tab.button(QStringLiteral("camsonly"))->text(), QStringLiteral("Cams Only"));
  EXPECT_EQ(tab.button(QStringLiteral("motd"))->text(), QStringLiteral("Motd/Topic"));
  EXPECT_EQ(titles(tab.menuFor(QStringLiteral("access"))),
            (QStringList{"Room Password", "Room Lock", "-", "Max Connections...", "-", "Cancel"}));
  EXPECT_EQ(titles(tab.menuFor(QStringLiteral("timers"))),
            (QStringList{"Talk Time...", "Punish timeout...", "-", "Cancel"}));
  EXPECT_EQ(titles(tab.menuFor(QStringLiteral("motd"))), (QStringList{"Room Topic", "Welcome message", "-", "Cancel"}));
  EXPECT_EQ(titles(tab.menuFor(QStringLiteral("more"))),
            (QStringList{"Oplist", "Banlist", "-", "Statistics...", "-", "Cancel"}));
  // Built anew at each press: no entries pile up.
  QMenu* again = tab.menuFor(QStringLiteral("access"));
  // Set password sits behind a separator, while the lock sub-menu has only its two switches.
  EXPECT_EQ(titles(entry(again, QStringLiteral("Room Password"))->menu()),
            (QStringList{"Password On", "Password Off", "-", "Set password..."}));
  EXPECT_EQ(titles(entry(again, QStringLiteral("Room Lock"))->menu()), (QStringList{"Lock On", "Lock Off"}));
}

// One row of the table-driven menu test. answer is run on the dialog, and sent lists the exact
// journal lines in order.
struct MenuCase {
  const char* name;
  QString button;
  QStringList path;
  std::function<void(QDialog*)> answer;  // empty: no dialog expected
  QStringList sent;
  // Lock rows expect their own label; every recorded label in a case must equal it.
  QString label = QStringLiteral("Zorva");
};

// Each row names the button, the menu path, the way to answer the dialog and the lines that must
// be sent.
TEST_F(OwnerTabTest, EntriesThroughTheirDialogs) {
  using B = QDialogButtonBox;
  const MenuCase cases[] = {
      {"password on", "access", {"Room Password", "Password On"}, {}, {"send /setopt password_enabled on"}},
      {"set password",
       "access",
       {"Room Password", "Set password..."},
       [](QDialog* d) {
         EXPECT_EQ(d->windowTitle(), QStringLiteral("Set Room Password"));
         EXPECT_EQ(text(d, "footer"), QStringLiteral("To use your password, don't forget to turn it on."));
         // Surrounding spaces are trimmed: the sent line carries "hunter2".
         typeLine(d, QStringLiteral(" hunter2 "));
         clickStandard(d, B::Ok);
       },
       {"send /setopt password hunter2"}},
      {"lock on, yes",
       "access",
       {"Room Lock", "Lock On"},
       [](QDialog* d) {
         EXPECT_EQ(d->windowTitle(), QStringLiteral("Room Lock Confirmation"));
         auto* expanded = d->findChild<QLabel*>(QStringLiteral("expandedText"));
         ASSERT_NE(expanded, nullptr);
         // The explanation stays hidden until the expand button is pressed.
         EXPECT_FALSE(expanded->isVisible());
         d->findChild<QToolButton*>(QStringLiteral("expand"))->click();
         EXPECT_TRUE(expanded->isVisible());
         EXPECT_TRUE(expanded->text().startsWith(QStringLiteral("To revert this action, just turn the lock off.")));
         EXPECT_TRUE(text(d, "content").contains(QStringLiteral("ban ALL IP ADRESSES")));
         clickStandard(d, B::Yes);
       },
       {"send+ /banlist add deny ip 0.0.0.0 0.0.0.0 no-expire"},
       "[LOCK ROOM ADDED]"},
      {"lock on, no", "access", {"Room Lock", "Lock On"}, [](QDialog* d) { clickStandard(d, B::No); }, {}},
      {"lock off",
       "access",
       {"Room Lock", "Lock Off"},
       {},
       {"send+ /banlist remove 0.0.0.0 0.0.0.0 no-expire"},
       "[LOCK ROOM REMOVED]"},
      {"max connections default",
       "access",
       {"Max Connections..."},
       [](QDialog* d) {
         // Without a choice the list shows "100 users", and Ok sends 100.
         EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("choices"))->currentText(), QStringLiteral("100 users"));
         clickStandard(d, B::Ok);
       },
       {"send /setopt max_connections 100"}},
      {"max connections 2000",
       "access",
       {"Max Connections..."},
       [](QDialog* d) {
         choose(d, QStringLiteral("2000 users"));
         clickStandard(d, B::Ok);
       },
       {"send /setopt max_connections 2000"}},
      {"talk time without a choice",
       "timers",
       {"Talk Time..."},
       [](QDialog* d) {
         auto* list = d->findChild<QComboBox*>(QStringLiteral("choices"));
         // Talk Time opens with no choice among 112 entries; Ok then sends nothing.
         EXPECT_EQ(list->currentIndex(), -1);
         EXPECT_EQ(list->count(), 112);
         clickStandard(d, B::Ok);
       },
       {}},
      {"talk time unlimited",
       "timers",
       {"Talk Time..."},
       [](QDialog* d) {
         choose(d, QStringLiteral("Unlimited"));
         clickStandard(d, B::Ok);
       },
       {"send /setopt talk_time 0"}},
      {"talk time 120",
       "timers",
       {"Talk Time..."},
       [](QDialog* d) {
         choose(d, QStringLiteral("120 seconds"));
         clickStandard(d, B::Ok);
       },
       {"send /setopt talk_time 120"}},
      {"talk time cancelled",
       "timers",
       {"Talk Time..."},
       [](QDialog* d) {
         choose(d, QStringLiteral("30 seconds"));
         // Cancel sends nothing even after a value is chosen.
         clickStandard(d, B::Cancel);
       },
       {}},
      {"punish default",
       "timers",
       {"Punish timeout..."},
       [](QDialog* d) { clickStandard(d, B::Ok); },
       {"send /setopt punish_timeout 3600"}},
      {"punish 1 minute",
       "timers",
       {"Punish timeout..."},
       [](QDialog* d) {
         choose(d, QStringLiteral("1 minute"));
         clickStandard(d, B::Ok);
       },
       {"send /setopt punish_timeout 60"}},
      {"punish 12 hours",
       "timers",
       {"Punish timeout..."},
       [](QDialog* d) {
         choose(d, QStringLiteral("12 hours"));
         // The chosen span goes out in seconds: 12 hours is 12 × 3600 = 43200, and 1 day is 86400.
         clickStandard(d, B::Ok);
       },
       {"send /setopt punish_timeout 43200"}},
      {"punish 1 day",
       "timers",
       {"Punish timeout..."},
       [](QDialog* d) {
         choose(d, QStringLiteral("1 day"));
         clickStandard(d, B::Ok);
       },
       {"send /setopt punish_timeout 86400"}},
      {"blank topic",
       "motd",
       {"Room Topic", "Set topic..."},
       [](QDialog* d) {
         EXPECT_EQ(d->windowTitle(), QStringLiteral("Set Room Topic"));
         // A topic of only spaces trims to nothing, and sends /notopic instead of an empty /topic.
         typeLine(d, QStringLiteral("    "));
         clickStandard(d, B::Ok);
       },
       {"send /notopic"}},
      {"topic",
       "motd",
       {"Room Topic", "Set topic..."},
       [](QDialog* d) {
         typeLine(d, QStringLiteral(" Be nice "));
         clickStandard(d, B::Ok);
       },
       {"send /topic Be nice"}},
      {"topic cancelled",
       "motd",
       {"Room Topic", "Set topic..."},
       [](QDialog* d) {
         typeLine(d, QStringLiteral("Be nice"));
         clickStandard(d, B::Cancel);
       },
       {}},
      {"reset topic", "motd", {"Room Topic", "Reset topic"}, {}, {"send /notopic"}},
      {"agree off", "motd", {"Welcome message", "Agree Off"}, {}, {"send /setopt motd_agree off"}},
      {"motd",
       "motd",
       {"Welcome message", "Set MOTD..."},
       [](QDialog* d) {
         EXPECT_EQ(d->windowTitle(), QStringLiteral("Message of the day"));
         auto* footer = d->findChild<QLabel*>(QStringLiteral("footer"));
         ASSERT_NE(footer, nullptr);
         // The footer is shown as rich text, unlike the plain labels checked elsewhere.
         EXPECT_EQ(footer->textFormat(), Qt::RichText);
         auto* edit = d->findChild<QPlainTextEdit*>(QStringLiteral("input"));
         ASSERT_NE(edit, nullptr);
         // The leading space and trailing newline are trimmed, but the inner newline and the
         // markup pass through unchanged.
         edit->setPlainText(QStringLiteral(" <b>Hello</b>\nRules: be nice\n"));
         clickStandard(d, B::Ok);
       },
       {"send /setopt motd <b>Hello</b>\nRules: be nice"}},
      {"clear oplist",
       "more",
       {"Oplist", "Clear Oplist..."},
       [](QDialog* d) {
         // Clearing the oplist first asks for the owner password in a masked field. The trimmed
         // password is appended to /clearol.
         EXPECT_EQ(d->windowTitle(), QStringLiteral("Owner permission required"));
         EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("input"))->echoMode(), QLineEdit::Password);
         typeLine(d, QStringLiteral(" s3cret "));
         clickStandard(d, B::Ok);
       },
       {"send /clearol s3cret"}},
      {"reload banlist cancelled",
       "more",
       {"Banlist", "Reload Banlist..."},
       [](QDialog* d) {
         typeLine(d, QStringLiteral("s3cret"));
         // Cancelling the password prompt sends no reload.
         clickStandard(d, B::Cancel);
       },
       {}},
      {"reload banlist",
       "more",
       {"Banlist", "Reload Banlist..."},
       [](QDialog* d) {
         typeLine(d, QStringLiteral("pw"));
         clickStandard(d, B::Ok);
       },
       {"send /reloadbl pw"}},
      {"statistics", "more", {"Statistics..."}, {}, {"send /stat"}},
  };
  // The journal and labels are cleared per case so each row is judged only on its own lines.
  for (const MenuCase& c : cases) {
    j.entries.clear();
    j.labels.clear();
    bool shown = false;
    if (c.answer)
      whenDialogShows([&shown, &c](QDialog* d) {
        shown = true;
        c.answer(d);
      });
    choosePath(c.button, c.path);
    // A dialog must appear exactly when the row supplies an answer.
    EXPECT_EQ(shown, bool(c.answer)) << c.name;
    EXPECT_EQ(j.entries, c.sent) << c.name;
    for (const QString& label : j.labels) EXPECT_EQ(label, c.label) << c.name;
    // No modal dialog may be left open for the next row.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
  }
}

// Each filter button opens one dialog whose buttons, found by object name, turn the filter on or
// off or cancel.
TEST_F(OwnerTabTest, FilterButtonsAskOnOrOff) {
  struct Case {
    const char* button;
    const char* answer;
    QStringList sent;
  } cases[] = {
      {"moderator", "turnOff", {"send /moderator off"}},
      {"antiflood", "turnOn", {"send /setopt antiflood on"}},
      {"teensonly", "cancel", {}},
  };
  for (const Case& c : cases) {
    j.entries.clear();
    const QString name = QString::fromLatin1(c.button);
    // The expected title, description and stem come from the same filter table the commands use.
    const auto& filters = OwnerCommands::serverFilters();
    const ServerFilter filter =
        *std::find_if(filters.begin(), filters.end(), [&](const ServerFilter& f) { return f.name == name; });
    whenDialogShows([&](QDialog* d) {
      EXPECT_EQ(d->windowTitle(), QStringLiteral("Server Filter"));
      EXPECT_EQ(text(d, "instruction"), QStringLiteral("<b>%1</b>").arg(filter.title));
      EXPECT_EQ(text(d, "content"), filter.description);
      // The stem is pending only while the dialog is open; it is empty again after each answer,
      // cancel included.
      EXPECT_EQ(commands.pendingFilterStem(), filter.stem);
      d->findChild<QPushButton*>(QString::fromLatin1(c.answer))->click();
    });
    tab.button(name)->click();
    // The moderator filter is switched with its own command, while antiflood goes through /setopt.
    EXPECT_EQ(j.entries, c.sent) << c.button;
    EXPECT_TRUE(commands.pendingFilterStem().isEmpty());
  }
}

// Two openings in a row must each start with an empty field, and both passwords are sent in order.
TEST_F(OwnerTabTest, PasswordFieldStartsEmptyAtEachOpening) {
  for (const char* typed : {"first", "second"}) {
    whenDialogShows([typed](QDialog* d) {
      typeLine(d, QString::fromLatin1(typed));  // also checks the field is empty
      clickStandard(d, QDialogButtonBox::Ok);
    });
    choosePath(QStringLiteral("access"), {QStringLiteral("Room Password"), QStringLiteral("Set password...")});
  }
  EXPECT_EQ(j.entries, (QStringList{"send /setopt password first", "send /setopt password second"}));
}

TEST_F(OwnerTabTest, UserStatusSlotAndHints) {
  // QPointer turns null when the button is deleted, which shows whether the tab destroyed it.
  QPointer<QToolButton> first = new QToolButton;
  tab.setUserStatusButton(first);
  EXPECT_EQ(first->parentWidget(), &tab);
  EXPECT_EQ(tab.userStatusButton(), first.data());
  // Passing the current button again must not delete it.
  tab.setUserStatusButton(first);  // the same button again stays
  EXPECT_FALSE(first.isNull());
  auto* second = new QToolButton;
  // Replacing the slot deletes the previous button and reparents the new one to the tab.
  tab.setUserStatusButton(second);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(second->parentWidget(), &tab);

  EXPECT_EQ(tab.button(QStringLiteral("nobots"))->toolTip(),
            QStringLiteral("<b>Bots Filter</b><br>If enabled, your room will block bots, except owner bots."));
  // applySettings is needed for an existing tab to drop its hint tooltips.
  j.settings.writeBool(QStringLiteral("Settings"), QStringLiteral("showhints"), false);
  tab.applySettings();
  EXPECT_TRUE(tab.button(QStringLiteral("nobots"))->toolTip().isEmpty());
}

}  // namespace
}  // namespace zorva
