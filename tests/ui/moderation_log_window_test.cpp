// The moderation log in the running program: commands sent from the client's
// user menu and from a script each add their line to the room's file, the
// "Moderation Log" window shows them newest first, and its Undo sends the
// command that lifts a ban through the simulated client, which is logged in turn.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/script_host.h"
#include "app/session.h"
#include "camfrog-sim/camfrog_sim.h"
#include "moderation/moderation_log.h"
#include "moderation/reason_pack.h"
#include "platform/fake/fake_platform.h"
#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "support/menu_lookup.h"
#include "support/running_program.h"
#include "ui/actions_box_window.h"
#include "ui/moderation_log_window.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::CamfrogSim;
using camfrog_sim::waitUntil;

QStringList sentTexts(const CamfrogSim& sim) {
  QStringList texts;
  for (const auto& sent : sim.sentTexts()) texts.append(sent.text);
  return texts;
}

QStringList column(QTreeWidget* list, int column) {
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts.append(list->topLevelItem(i)->text(column));
  return texts;
}

TEST(ModerationLogWindowTest, MenuKickAndScriptBanAreLoggedAndTheBanIsUndone) {
  RegistryStore(RegistryStore::settingsKey()).writeInteger(QStringLiteral("Settings"), QStringLiteral("rightclick"), 2);
  ensureFolder(packsFolder());
  CreatePackFile(packPath(QStringLiteral("default")));
  writePack(packPath(QStringLiteral("default")), {{{QStringLiteral("Spam"), QStringLiteral("no spam")}}, {}});
  QTemporaryDir scripts;
  const QString banScript = scripts.filePath(QStringLiteral("ban.zvs"));
  QFile file(banScript);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("begin SendRoom('/banip bob', false); end.\n");
  file.close();

  platform::FakePlatform fakes;
  CamfrogSim sim;
  ASSERT_TRUE(sim.start());
  testing::RunningProgram w(fakes.services(), QStringList{});
  w->setTimings(0, 60000);
  w->show();
  ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1; }, 5s));
  sim.play({QStringLiteral("own 2 1 mod1"), QStringLiteral("enter Frog Pond"),
            QStringLiteral("users mod1:8:30 alice:0:25 bob:0:22"), QStringLiteral("menu alice 0 77")});
  ASSERT_TRUE(waitUntil([&] { return !fakes.clientPopupMenu.calls.isEmpty(); }, 5s));

  // The kick with reason 0 chosen in the client's own user menu, then the script's ban by address.
  sim.play({QStringLiteral("command alice 0 40100")});
  ASSERT_TRUE(waitUntil([&] { return sentTexts(sim).contains(QStringLiteral("/kick alice no spam")); }, 5s));
  w->session().scripts().RunHotkeyScript(banScript);
  ASSERT_TRUE(waitUntil([&] { return sentTexts(sim).contains(QStringLiteral("/banip bob")); }, 5s));

  QFile log(moderationFolder() + QStringLiteral("/Frog Pond.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
  log.close();
  ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tkick\talice\tno spam\tZorva\t/kick alice no spam"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tbanip\tbob\t\t[Script]\t/banip bob"))) << lines[1].toStdString();

  // Opened from the application menu: the room's log, newest first.
  QAction* open = testing::entry(w->applicationMenu(), QStringLiteral("Moderation Log..."));
  ASSERT_NE(open, nullptr);
  open->trigger();
  ModerationLogWindow* window = w->moderationLogWindow();
  ASSERT_TRUE(window->isVisible());
  QTreeWidget* list = window->entryList();
  EXPECT_EQ(column(list, 1), (QStringList{QStringLiteral("banip"), QStringLiteral("kick")}));
  EXPECT_EQ(column(list, 4), (QStringList{QStringLiteral("[Script]"), QStringLiteral("Zorva")}));

  // A kick cannot be undone; the ban can.
  list->setCurrentItem(list->topLevelItem(1));
  EXPECT_FALSE(window->undoButton()->isEnabled());
  list->setCurrentItem(list->topLevelItem(0));
  ASSERT_TRUE(window->undoButton()->isEnabled());
  window->undoButton()->click();
  ASSERT_TRUE(waitUntil([&] { return sentTexts(sim).contains(QStringLiteral("/banlist remove bob")); }, 5s));
  EXPECT_EQ(sim.sentTexts().last().label, QStringLiteral("Zorva"));
  // Logged in turn, and shown at once.
  EXPECT_EQ(column(list, 1),
            (QStringList{QStringLiteral("banlist remove"), QStringLiteral("banip"), QStringLiteral("kick")}));
  EXPECT_EQ(column(list, 5).first(), QStringLiteral("/banlist remove bob"));

  // The filter offers the actions logged; the search looks in every field.
  QComboBox* filter = window->actionFilter();
  filter->setCurrentIndex(filter->findData(QStringLiteral("kick")));
  EXPECT_EQ(column(list, 2), QStringList{QStringLiteral("alice")});
  filter->setCurrentIndex(0);
  window->searchField()->setText(QStringLiteral("BOB"));
  EXPECT_EQ(column(list, 1), (QStringList{QStringLiteral("banlist remove"), QStringLiteral("banip")}));
}

TEST(ModerationLogWindowTest, TheActionsBoxOpensIt) {
  platform::FakePlatform fakes;
  testing::RunningProgram w(fakes.services(), QStringList{});
  w->show();
  EXPECT_FALSE(w->moderationLogWindow()->isVisible());
  w->actionsBox()->findChild<QPushButton*>(QStringLiteral("moderationLog"))->click();
  EXPECT_TRUE(w->moderationLogWindow()->isVisible());
  EXPECT_EQ(w->moderationLogWindow()->entryList()->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace zorva
