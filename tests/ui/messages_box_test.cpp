// The messages box in the main window: private and global messages from the
// simulated client over loopback fill its views and the unread counter, and
// what is typed in the box reaches the client as "/msg" commands.
#include "ui/messages_box.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include "ui/messages_view.h"
#include <QTextEdit>
#include <QToolButton>

#include "app/session.h"
#include "camfrog-sim/camfrog_sim.h"
#include "messages/messages_box_logic.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/menu_lookup.h"
#include "ui/main_window.h"
#include "ui/nickname_box.h"
#include "support/running_program.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::CamfrogSim;
using camfrog_sim::waitUntil;

QStringList viewLines(MessagesView* view) {
  QStringList lines;
  for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
  return lines;
}

class MessagesBoxWindow : public ::testing::Test {
 protected:
  MessagesBoxWindow() { RegistryStore(RegistryStore::settingsKey()).deleteKey("Settings", "PosMsgBox"); }
  testing::RunningProgram window() {
    auto w = testing::RunningProgram(fakes_.services(), QStringList{});
    w->setTimings(0, 60000);
    w->show();
    return w;
  }
  void type(MessagesBox* box, const QString& text) {
    QTest::keyClicks(box->input(), text);
    QTest::keyClick(box->input(), Qt::Key_Return);
  }
  platform::FakePlatform fakes_;
};

TEST_F(MessagesBoxWindow, MessagesFromTheClientFillTheBoxAndTypedOnesReachIt) {
  CamfrogSim sim;
  ASSERT_TRUE(sim.start());
  auto w = window();
  MessagesBox* box = w->messagesBox();
  QToolButton* counter = w->messagesCounter();
  EXPECT_FALSE(counter->isVisibleTo(w.get()));
  EXPECT_EQ(counter->text(), "0");
  ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1; }, 5s));

  sim.play(
      {"own 2 1 mod1", "enter Lounge", "users mod1:8:30 bob:0:25", "pm bob hello :)", "gm alice ow \\bheads up\\b"});
  ASSERT_TRUE(waitUntil([&] { return counter->text() == "2"; }, 5s));
  EXPECT_TRUE(counter->isVisibleTo(w.get()));
  EXPECT_EQ(viewLines(box->view(1)).mid(0, 3),
            (QStringList{"bob to you ", QString("    hello ") + QChar::ObjectReplacementCharacter, " "}));
  EXPECT_EQ(viewLines(box->view(0)).mid(0, 2), (QStringList{"alice (to OPERATORS + OWNERS) ", "    heads up"}));
  // The Global tab is shown, so the private message marked the Private tab.
  EXPECT_FALSE(box->tabs()->tabIcon(1).isNull());
  EXPECT_TRUE(box->tabs()->tabIcon(0).isNull());

  // Opening from the main window's button shows the box; activating it clears the counter.
  w->openMessagesButton()->click();
  EXPECT_TRUE(box->isVisible());
  w->session().messagesBox().activated();
  EXPECT_FALSE(counter->isVisibleTo(w.get()));
  EXPECT_EQ(counter->text(), "0");

  // A private message typed in the box, sent with Enter, is echoed back by the server.
  box->tabs()->setCurrentIndex(1);
  EXPECT_TRUE(box->tabs()->tabIcon(1).isNull());
  box->nickname()->setText("bob");
  type(box, "are you there? :-/");
  ASSERT_TRUE(waitUntil([&] { return !sim.sentTexts().isEmpty(); }, 5s));
  EXPECT_EQ(sim.sentTexts().last().text, "/msg bob are you there? :-/");
  EXPECT_FALSE(sim.sentTexts().last().visible);
  EXPECT_TRUE(box->input()->toPlainText().isEmpty());
  ASSERT_TRUE(waitUntil([&] { return viewLines(box->view(1)).contains("You to bob "); }, 5s));

  // A global message to the groups whose buttons are down (O, P, W at start).
  box->tabs()->setCurrentIndex(0);
  type(box, "shift change at 10");
  ASSERT_TRUE(waitUntil([&] { return sim.sentTexts().size() == 2; }, 5s));
  EXPECT_EQ(sim.sentTexts().last().text,
            "/msg 'opw' \r\n<b>(*) GLOBAL MESSAGE TO MODERATORS (*)</b>:\r\n     \"shift change at 10");
  ASSERT_TRUE(waitUntil([&] { return viewLines(box->view(0)).contains("mod1 (to MODERATORS) : "); }, 5s));
  EXPECT_TRUE(viewLines(box->view(0)).contains("    shift change at 10"));

  // A long message is cut by the room command channel over the whole command, header
  // included: a global one keeps less of its text than a private one.
  const QString longText(600, u'x');
  RecipientGroups groups;
  ASSERT_TRUE(w->session().messagesBox().SendGlobalMessage(groups, longText));
  ASSERT_TRUE(w->session().messagesBox().SendPrivateMessage("bob", longText));
  ASSERT_TRUE(waitUntil([&] { return sim.sentTexts().size() == 4; }, 5s));
  const QString global = sim.sentTexts()[2].text;
  const QString privateOne = sim.sentTexts()[3].text;
  EXPECT_EQ(global.size(), 499);
  EXPECT_EQ(privateOne.size(), 499);
  EXPECT_LT(global.count(u'x'), privateOne.count(u'x'));
}

// A burst of messages from the client, most of them in the same reads: the
// shown view has them all in order, formatted, and shows the newest.
TEST_F(MessagesBoxWindow, ABurstOfMessagesShowsInOrderAndTheViewFollowsTheNewest) {
  CamfrogSim sim;
  ASSERT_TRUE(sim.start());
  auto w = window();
  MessagesBox* box = w->messagesBox();
  w->openMessagesButton()->click();
  ASSERT_TRUE(box->isVisible());
  ASSERT_TRUE(waitUntil([&] { return sim.identifyCount() == 1; }, 5s));
  QStringList script{"own 2 1 mod1", "enter Lounge", "users mod1:8:30 alice:0:25"};
  QStringList expected;
  for (int i = 0; i < 60; ++i) {
    script << QStringLiteral("gm alice ow number %1 \\bbold\\b").arg(i);
    expected << "alice (to OPERATORS + OWNERS) " << QStringLiteral("    number %1 bold").arg(i) << " ";
  }
  sim.play(script);
  MessagesView* view = box->view(0);
  ASSERT_TRUE(waitUntil([&] { return viewLines(view).size() == expected.size(); }, 5s));
  EXPECT_EQ(viewLines(view), expected);
  QScrollBar* bar = view->verticalScrollBar();
  ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }, 5s));
  // The newest line is on screen and laid out: its bold word sits inside the viewport.
  QTextCursor last = view->document()->find("number 59 bold");
  ASSERT_FALSE(last.isNull());
  last.setPosition(last.selectionEnd() - 2);
  EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect(last).center()));
  EXPECT_EQ(last.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(MessagesBoxWindow, ControlsMenusAndSaving) {
  auto w = window();
  MessagesBox* box = w->messagesBox();
  EXPECT_EQ(box->windowTitle(), "Messages Box");
  EXPECT_EQ(box->minimumSize(), QSize(314, 260));
  EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(box->isVisible());
  QAction* open = testing::entry(w->applicationMenu(), "Message Box...");
  ASSERT_NE(open, nullptr);
  // Ctrl+M in the main window opens it too.
  QApplication::setActiveWindow(w.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QTest::keyClick(w.get(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_TRUE(box->isVisible());
  box->hide();
  open->trigger();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->tabs()->tabText(0), "Global");
  EXPECT_EQ(box->tabs()->tabText(1), "Private");
  EXPECT_FALSE(box->groupButton('F')->isChecked());
  for (char letter : {'O', 'P', 'W'}) EXPECT_TRUE(box->groupButton(letter)->isChecked()) << letter;

  // Picture 5 inserts ":-/" at the caret.
  box->input()->setPlainText("ab");
  QTextCursor caret = box->input()->textCursor();
  caret.setPosition(1);
  box->input()->setTextCursor(caret);
  box->choosePicture(5);
  EXPECT_EQ(box->input()->toPlainText(), "a:-/b");

  // No nickname: a beep, nothing sent, the text kept.
  box->tabs()->setCurrentIndex(1);
  box->send();
  EXPECT_EQ(fakes_.shell.beeps.size(), 1u);
  EXPECT_EQ(box->input()->toPlainText(), "a:-/b");
  // All group buttons up: the message goes to the moderators (the buttons go down), though
  // with no client connected the channel drops it.
  box->tabs()->setCurrentIndex(0);
  for (char letter : {'F', 'O', 'P', 'W'}) box->groupButton(letter)->setChecked(false);
  box->send();
  for (char letter : {'O', 'P', 'W'}) EXPECT_TRUE(box->groupButton(letter)->isChecked()) << letter;
  EXPECT_TRUE(box->input()->toPlainText().isEmpty());

  QStringList menu;
  for (QAction* a : box->menu()->actions()) menu << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(menu, (QStringList{"Save Text...", "Clear Window", "-", "Shortcodes...", "Formating codes..."}));
  QStringList inputMenu;
  for (QAction* a : box->inputMenu()->actions())
    inputMenu << (a->isSeparator() ? "-" : a->text() + " " + a->shortcut().toString());
  EXPECT_EQ(inputMenu, (QStringList{"Cut Ctrl+X", "Copy Ctrl+C", "Paste Ctrl+V", "-", "Select All Ctrl+A"}));
  testing::entry(box->menu(), "Formating codes...")->trigger();
  ASSERT_EQ(fakes_.shell.opened.size(), 1);
  EXPECT_TRUE(fakes_.shell.opened[0].endsWith("/help/customization/message-box-rich-text/"));

  // Save Text: the active view as HTML, its pictures in "images" beside it.
  w->session().messagesBox().ShowGlobalReceived("carol", "OWNERS", "look (L) at www.example.com");
  QTemporaryDir dir;
  ASSERT_TRUE(box->saveText(dir.filePath("saved/messages.html")));
  QFile saved(dir.filePath("saved/messages.html"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(saved.readAll());
  EXPECT_TRUE(html.contains("<title>Global Messages ["));
  EXPECT_TRUE(html.contains("src=\"images\\30.png\""));
  EXPECT_TRUE(QFile::exists(dir.filePath("saved/images/30.png")));

  // A click on a link in a view opens it through the shell (web and mail addresses only).
  MessagesView* view = box->view(0);
  QTextCursor link = view->document()->find("www.example.com");
  ASSERT_FALSE(link.isNull());
  link.setPosition(link.selectionStart() + 4);
  const QPoint at = view->cursorRect(link).center() + QPoint(2, 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(fakes_.shell.opened.last(), "http://www.example.com");

  testing::entry(box->menu(), "Clear Window")->trigger();
  EXPECT_EQ(box->view(0)->document()->toPlainText(), "");
  box->close();
  EXPECT_FALSE(RegistryStore(RegistryStore::settingsKey()).readString("Settings", "PosMsgBox", "").isEmpty());
}

}  // namespace
}  // namespace zorva
