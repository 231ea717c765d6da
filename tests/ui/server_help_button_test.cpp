/*
 * These tests cover the menu that a server-help button builds: which entries are visible with and
 * without cloud mode, the server commands each entry sends, and the help pages opened from stored
 * site addresses. ModerationJournal supplies the channel that ServerInfoCommands sends through,
 * the settings store the button reads, and the recorded entries the checks compare; a fake shell
 * records each address opened.
 */
#include "ui/server_help_button.h"
#include "support/menu_lookup.h"

#include <gtest/gtest.h>

#include <QMenu>

#include "moderation/server_info_commands.h"
#include "support/moderation_journal.h"

namespace zorva {
namespace {

using testing::entry;

// Hidden actions are skipped and separators appear as "-", so the two menus differ only in what is
// visible.
QStringList visibleTitles(QMenu* menu) {
  QStringList result;
  for (QAction* action : menu->actions())
    if (action->isVisible()) result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
  return result;
}

class ServerHelpButtonTest : public ::testing::Test {
 protected:
  // j is declared before info, so it is constructed first and j.channel exists when info is built
  // from it.
  ModerationJournal j;
  ServerInfoCommands info{j.channel};
  platform::FakeShell shell;
};

TEST_F(ServerHelpButtonTest, BanStatsOnlyInCloudRooms) {
  // The last argument selects cloud mode: the menu shows "Ban stats (Cloud)" only when it is true.
  ServerHelpButton normal(info, j.settings, shell, false);
  EXPECT_EQ(visibleTitles(normal.buildMenu()),
            (QStringList{"Server version...", "Server stats...", "-", "Help", "-", "Cancel"}));
  ServerHelpButton cloud(info, j.settings, shell, true);
  EXPECT_EQ(visibleTitles(cloud.buildMenu()),
            (QStringList{"Server version...", "Server stats...", "Ban stats (Cloud)", "-", "Help", "-", "Cancel"}));
}

TEST_F(ServerHelpButtonTest, EntriesAskTheServerOrOpenHelpPages) {
  // The stored site addresses are the bases for the help entries: "/help.phtml" and "/help" are
  // appended to them, as the check below shows.
  j.settings.writeString(QStringLiteral("Settings"), QStringLiteral("site_camfrog"),
                         QStringLiteral("https://camfrog.example"));
  j.settings.writeString(QStringLiteral("Settings"), QStringLiteral("site_zorva"),
                         QStringLiteral("https://zorva.example"));
  ServerHelpButton button(info, j.settings, shell, true);
  QMenu* menu = button.buildMenu();
  entry(menu, QStringLiteral("Server version..."))->trigger();
  entry(menu, QStringLiteral("Server stats..."))->trigger();
  entry(menu, QStringLiteral("Ban stats (Cloud)"))->trigger();
  QMenu* help = entry(menu, QStringLiteral("Help"))->menu();
  ASSERT_NE(help, nullptr);
  entry(help, QStringLiteral("Server commands..."))->trigger();
  entry(help, QStringLiteral("Server Options..."))->trigger();
  // Each server entry sends one command through the channel in trigger order, and none of them
  // opens anything in the shell.
  EXPECT_EQ(j.entries, (QStringList{"send /ver", "send /stats", "send /banstats", "send /help", "send /setopt help"}));
  EXPECT_TRUE(shell.opened.isEmpty());
  entry(help, QStringLiteral("Camfrog Online Help..."))->trigger();
  entry(help, QStringLiteral("Zorva Online Help..."))->trigger();
  EXPECT_EQ(shell.opened, (QStringList{"https://camfrog.example/help.phtml", "https://zorva.example/help"}));
  // The entry count is still 5, so opening help pages sends no command.
  EXPECT_EQ(j.entries.size(), 5);
  // Rebuilt at each press without piling up entries.
  EXPECT_EQ(button.buildMenu()->actions().size(), menu->actions().size());
}

}  // namespace
}  // namespace zorva
