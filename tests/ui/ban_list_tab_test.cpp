/*
 * Tests BanListTab over BanListRules writing to a labelled journal. The tab reads its target
 * through a callback that returns the fixture's box string, so each case sets box just before
 * pressing a button. Allow and deny work as a pair of exclusive buttons, and the expiry combo
 * supplies the last word of add commands.
 */
#include "ui/ban_list_tab.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "moderation/ban_list_rules.h"
#include "support/labelled_journal.h"

namespace zorva {
namespace {

class BanListTabTest : public ::testing::Test {
 protected:
  LabelledJournal j;
  BanListRules rules{j.channel};
  QString box;
  // The lambda captures this and reads box only at click time, so later changes to box are seen.
  BanListTab tab{rules, [this] { return box; }};
};

TEST_F(BanListTabTest, StartsWithDenyAndAMonth) {
  EXPECT_TRUE(tab.denyButton()->isChecked());
  EXPECT_FALSE(tab.allowButton()->isChecked());
  EXPECT_EQ(tab.expiryBox()->currentText(), QStringLiteral("expire month"));
  // Seven expiry choices, with "expire month" shown at the start.
  EXPECT_EQ(tab.expiryBox()->count(), 7);
  tab.allowButton()->click();
  EXPECT_TRUE(tab.allowButton()->isChecked());
  EXPECT_FALSE(tab.denyButton()->isChecked());
  // A second click on Allow does not uncheck it.
  tab.allowButton()->click();  // a second press leaves it down: one of the two always is
  EXPECT_TRUE(tab.allowButton()->isChecked());
}

TEST_F(BanListTabTest, RuleButtons) {
  struct Case {
    const char* name;
    bool allow;
    QString expiry;
    QString box;
    bool remove;
    QString sent;
  } cases[] = {
      {"deny a nickname", false, "expire month", " alice ", false, "send /banlist add deny nick alice expire month"},
      {"allow an address", true, "no-expire", "81.2.69.160", false,
       "send /banlist add allow ip 81.2.69.160 255.255.255.0 no-expire"},
      {"typed expiry is trimmed", false, " expire week ", "bob", false, "send /banlist add deny nick bob expire week"},
      {"empty box adds a nick rule", false, "expire day", "", false, "send /banlist add deny nick  expire day"},
      {"empty box removes nothing named", false, "expire day", "", true, "send /banlist remove "},
      {"remove an address", true, "no-expire", " 81.2.69.160 ", true, "send /banlist remove 81.2.69.160"},
  };
  for (const Case& c : cases) {
    j.entries.clear();
    (c.allow ? tab.allowButton() : tab.denyButton())->click();
    tab.expiryBox()->setCurrentText(c.expiry);
    box = c.box;
    (c.remove ? tab.removeRuleButton() : tab.addRuleButton())->click();
    EXPECT_EQ(j.entries, QStringList{c.sent}) << c.name;
    // value() on index -1 yields an empty string, so an empty label list fails the check instead
    // of crashing.
    EXPECT_EQ(j.labels.value(j.labels.size() - 1), QStringLiteral("Zorva")) << c.name;
  }
}

}  // namespace
}  // namespace zorva
