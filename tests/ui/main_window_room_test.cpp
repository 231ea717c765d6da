// The main window following the simulated Camfrog client over loopback: the
// connection tab passes through waiting, offline, logging in and connected,
// and the nickname box offers the room's users.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include "app/session.h"
#include "camfrog-sim/camfrog_sim.h"
#include "link/client_link.h"
#include "moderation/moderation_entries.h"
#include "moderation/reason_pack.h"
#include "platform/fake/fake_platform.h"
#include "room/user_list.h"
#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "ui/actions_box_window.h"
#include "ui/connection_tab.h"
#include "ui/main_window.h"
#include "ui/nickname_box.h"
#include "support/running_program.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::CamfrogSim;
using camfrog_sim::waitUntil;

// Converts a label's rich text to plain text through QTextDocument and collapses runs of
// whitespace, so checks ignore markup and line breaks; for example "<b>Zorva</b>\n is ready"
// becomes "Zorva is ready".
QString plain(QLabel* label) {
  QTextDocument document;
  document.setHtml(label->text());
  return document.toPlainText().simplified();
}

class MainWindowRoom : public ::testing::Test {
 protected:
  // Builds the program with an empty parameter list and shows it before returning, so every test
  // starts after the first show. The program is returned by value, so the test owns it.
  testing::RunningProgram window() {
    auto w = testing::RunningProgram(fakes_.services(), QStringList{});
    w->setTimings(0, 60000);
    w->show();
    return w;
  }
  platform::FakePlatform fakes_;
};

// No simulated client is started here, so the window stays in its waiting state: notice shown,
// pager hidden, operator tab and the first status entry disabled.
TEST_F(MainWindowRoom, WaitsForTheClientWhenNoneIsRunning) {
  auto w = window();
  ConnectionTab* tab = w->connectionTab();
  EXPECT_EQ(plain(tab->stateLine()), QStringLiteral("Waiting Camfrog..."));
  EXPECT_TRUE(tab->notice()->isVisibleTo(w.get()));
  EXPECT_TRUE(plain(tab->notice()).startsWith(QStringLiteral("Start or restart Camfrog...")));
  EXPECT_FALSE(tab->pager()->isVisibleTo(w.get()));
  EXPECT_FALSE(w->tabs()->isTabEnabled(MainWindow::OperatorTab));
  EXPECT_FALSE(w->statusMenu()->actions().first()->isEnabled());
  EXPECT_EQ(w->statusMenu()->title(), QStringLiteral("My Status: Offline"));
  // The notice's download link opens in the browser; only web and mail links are handed on.
  Q_EMIT tab->notice()->linkActivated(QStringLiteral("https://www.camfrog.com/download"));
  // A file link is emitted between the two accepted links; the exact, ordered list checked below
  // shows that it never reached the shell.
  Q_EMIT tab->notice()->linkActivated(QStringLiteral("file:///etc/passwd"));
  Q_EMIT tab->notice()->linkActivated(QStringLiteral("mailto:op@example.com"));
  EXPECT_EQ(fakes_.shell.opened,
            (QStringList{QStringLiteral("https://www.camfrog.com/download"), QStringLiteral("mailto:op@example.com")}));
}

TEST_F(MainWindowRoom, AFoundPortHidesTheNoticeEvenBeforeTheClientAnswers) {
  auto w = window();
  ASSERT_TRUE(w->connectionTab()->notice()->isVisibleTo(w.get()));
  // A port nobody listens on: the socket is opened all the same at the next look.
  RegistryStore(RegistryStore::camfrogKey()).writeInteger(QString(), QStringLiteral("CurrentCommPort"), 1);
  // Calling connectLink directly makes the look happen inside the test, so the notice and busy
  // checks see its outcome at once.
  w->session().link().connectLink();
  EXPECT_FALSE(w->connectionTab()->notice()->isVisibleTo(w.get()));
  EXPECT_FALSE(w->connectionTab()->busy()->isVisibleTo(w.get()));
}

TEST_F(MainWindowRoom, FollowsTheClientFromOfflineToTheRoom) {
  CamfrogSim sim;
  ASSERT_TRUE(sim.start());
  auto w = window();
  ConnectionTab* tab = w->connectionTab();
  // The script is played only after the link has identified to the simulator exactly once, so the
  // lines reach a connected window.
  ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1; }, 5s));

  // Each play is followed by a wait of up to 5 s on the state line, because the window reads the
  // link asynchronously.
  sim.play({QStringLiteral("own 0")});
  ASSERT_TRUE(waitUntil([&] { return plain(tab->stateLine()) == QStringLiteral("Zorva is idle"); }, 5s));
  EXPECT_TRUE(plain(tab->nicknameOrNoticeLine()).contains(QStringLiteral("Camfrog is now offline")));
  EXPECT_FALSE(tab->notice()->isVisibleTo(w.get()));

  sim.play({QStringLiteral("own 1")});
  // While logging in, the operator tab stays disabled; it is enabled only once the room state
  // arrives below.
  ASSERT_TRUE(waitUntil([&] { return plain(tab->stateLine()) == QStringLiteral("Connecting..."); }, 5s));
  EXPECT_FALSE(w->tabs()->isTabEnabled(MainWindow::OperatorTab));

  // Five lines arrive in one batch, and the wait below is on the topic, the last of them. Once the
  // topic shows, the nickname, room, speaker and user-count checks read state that the earlier
  // lines set.
  sim.play({QStringLiteral("own 2 33 mod1"), QStringLiteral("enter Lounge"),
            QStringLiteral("users alice:0:25 bob:8:30 carol:4:17"), QStringLiteral("speaker bob"),
            QStringLiteral("topic Be nice")});
  ASSERT_TRUE(waitUntil([&] { return plain(tab->topicLine()) == QStringLiteral("Be nice"); }, 5s));
  EXPECT_EQ(plain(tab->stateLine()), QStringLiteral("Zorva is ready"));
  EXPECT_TRUE(plain(tab->nicknameOrNoticeLine()).contains(QStringLiteral("mod1")));
  EXPECT_TRUE(plain(tab->genderLine()).contains(QStringLiteral("Female")));
  EXPECT_TRUE(plain(tab->roomLine()).contains(QStringLiteral("Lounge")));
  EXPECT_TRUE(plain(tab->speakingLine()).contains(QStringLiteral("bob")));
  EXPECT_TRUE(plain(tab->userCountLine()).contains(QStringLiteral("3")));
  EXPECT_TRUE(w->tabs()->isTabEnabled(MainWindow::OperatorTab));
  // Reaching the room also switches the current tab to the operator tab.
  EXPECT_EQ(w->tabs()->currentIndex(), int(MainWindow::OperatorTab));
  EXPECT_TRUE(w->nicknameBox()->isVisibleTo(w.get()));
  EXPECT_EQ(w->statusMenu()->title(), QStringLiteral("My Status: Online"));

  // The nickname box lists the three users; a teen comes first.
  NicknameBox* box = w->nicknameBox();
  // The drop-down is filled when it opens, so the count is read between openDropDown and
  // closeDropDown.
  box->openDropDown();
  ASSERT_EQ(box->list()->count(), 3);
  EXPECT_EQ(box->list()->item(0)->text(), QStringLiteral("carol"));
  box->closeDropDown();

  // A kick from the operator tab reaches the client, which answers as a server would.
  box->setText(QStringLiteral("alice"));
  // The kick goes through the session's entries with the box's text, as the operator tab would
  // send it.
  w->session().entries().kickNoReason(box->text());
  ASSERT_TRUE(waitUntil([&] { return !sim.sentTexts().isEmpty(); }, 5s));
  // The simulator records each text it receives together with its label; the kick carries no
  // reason, so the text is the bare command.
  EXPECT_EQ(sim.sentTexts().last().text, QStringLiteral("/kick alice"));
  EXPECT_EQ(sim.sentTexts().last().label, QStringLiteral("Zorva"));
  // The simulator answers the kick by removing alice, so the session's user count drops from the
  // three users played above to two.
  ASSERT_TRUE(waitUntil([&] { return w->session().users().count() == 2; }, 5s));
}

TEST_F(MainWindowRoom, TheClientsUserMenuGetsOurEntriesAndTheirCommandsRun) {
  // The right-click setting and a default reason pack are written before the window exists, so
  // both are read when the program starts.
  RegistryStore(RegistryStore::settingsKey()).writeInteger(QStringLiteral("Settings"), QStringLiteral("rightclick"), 2);
  ensureFolder(packsFolder());
  CreatePackFile(packPath(QStringLiteral("default")));
  // The pack holds one reason, "Spam" with the text "no spam", in its first group and nothing in
  // its second.
  writePack(packPath(QStringLiteral("default")), {{{QStringLiteral("Spam"), QStringLiteral("no spam")}}, {}});
  CamfrogSim sim;
  ASSERT_TRUE(sim.start());
  auto w = window();
  ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1; }, 5s));
  sim.play({QStringLiteral("own 2 1 mod1"), QStringLiteral("enter Lounge"),
            QStringLiteral("users mod1:8:30 alice:0:25"), QStringLiteral("menu alice 0 77")});
  // The window answers the simulated menu request by calling the fake client popup menu; the wait
  // lasts until at least one call is recorded.
  ASSERT_TRUE(waitUntil([&] { return !fakes_.clientPopupMenu.calls.isEmpty(); }, 5s));
  EXPECT_TRUE(fakes_.clientPopupMenu.calls.join(u'\n').contains(QStringLiteral(" Kick")));
  // Reason 0 of the kick range.
  sim.play({QStringLiteral("command alice 0 40100")});
  ASSERT_TRUE(waitUntil([&] { return !sim.sentTexts().isEmpty(); }, 5s));
  // The reason's text is appended to the kick command after the nickname.
  EXPECT_EQ(sim.sentTexts().first().text, QStringLiteral("/kick alice no spam"));
}

TEST_F(MainWindowRoom, AnOnJoinScriptGreetsTheJoiningUser) {
  QTemporaryDir scripts;
  const QString greet = scripts.filePath(QStringLiteral("greet.zvs"));
  QFile file(greet);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("begin SendRoom('Welcome to ' + MyRoomName + ', ' + TARGET + '!', true); end.\n");
  file.close();
  RegistryStore settings(RegistryStore::settingsKey());
  // onJoin_exec switches the join event on and onJoin_execfile names the script to run, both read
  // from the Events section.
  settings.writeBool(QStringLiteral("Events"), QStringLiteral("onJoin_exec"), true);
  settings.writeString(QStringLiteral("Events"), QStringLiteral("onJoin_execfile"), greet);
  CamfrogSim sim;
  ASSERT_TRUE(sim.start());
  auto w = window();
  ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1; }, 5s));
  sim.play({QStringLiteral("own 2 1 mod1"), QStringLiteral("enter Lounge"), QStringLiteral("users mod1:8:30"),
            QStringLiteral("join FrogPrince 0 40")});
  // At least two texts are awaited, because the script also runs for the own arrival before
  // FrogPrince joins.
  ASSERT_TRUE(waitUntil([&] { return sim.sentTexts().size() >= 2; }, 5s));
  // The own arrival is a join as well; then the newcomer is greeted.
  EXPECT_EQ(sim.sentTexts().last().text, QStringLiteral("Welcome to Lounge, FrogPrince!"));
  // Script output carries its own label, which sets it apart from the "Zorva" label of operator
  // commands.
  EXPECT_EQ(sim.sentTexts().last().label, QStringLiteral("[Script]"));
  EXPECT_TRUE(sim.sentTexts().last().visible);
}

TEST_F(MainWindowRoom, TheActionsBoxFollowsTheNicknameBox) {
  auto w = window();
  // The nickname is trimmed on its way to the actions box's line edit, so " bob " arrives there as
  // "bob".
  w->nicknameBox()->setText(QStringLiteral(" bob "));
  EXPECT_EQ(w->actionsBox()->findChild<QLineEdit*>()->text(), QStringLiteral("bob"));
}

}  // namespace
}  // namespace zorva
