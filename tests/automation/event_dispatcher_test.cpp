/*
 * Tests EventDispatcher::RaiseEvent, which reads an event's switches from the Events section and,
 * in order, plays its sound, queues a notification and runs its script. Along the way it also
 * resets parts of the shared EventContext. The fixture pairs the real settings store and shortcode
 * expansion with fakes for the sound player, notification sink and system. Its script runner
 * copies the context at each run. Each reaction needs its switch on, and sound and script also
 * need an existing file; with every switch off only the context changes remain.
 */
#include "automation/event_dispatcher.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "automation/script_runner.h"
#include "messages/shortcode_expander.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/automation_fakes.h"

namespace zorva {
namespace {

// Records each script run together with the context the script would see.
class RecordingScriptRunner : public ScriptRunner {
 public:
  // Holds a reference to the fixture's context, so each run copies the context as it stands when
  // the dispatcher calls the script, not as it is after RaiseEvent returns.
  explicit RecordingScriptRunner(const EventContext& context) : context_(context) {}
  void RunEventScript(const QString& scriptFile) override {
    runs.append(scriptFile);
    seen.push_back(context_);
  }
  QStringList runs;
  std::vector<EventContext> seen;

 private:
  const EventContext& context_;
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  // Erases both sections of the real settings key so values stored by other tests do not leak in.
  // It writes one byte to the sound and script files so both exist; the icon file is never
  // created.
  void SetUp() override {
    settings.eraseSection(QStringLiteral("Events"));
    settings.eraseSection(QStringLiteral("Settings"));
    for (const QString& file : {sound, script}) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("x");
    }
    values.values.ownUserName = QStringLiteral("me1");
    dispatcher.setScriptRunner(&scripts);
  }
  void set(const QString& name, const QString& value) { settings.writeString(QStringLiteral("Events"), name, value); }
  // Turns on an event's notification with _notif=1 and sets its title and text entries.
  void notification(const QString& event, const QString& title, const QString& text) {
    set(event + QStringLiteral("_notif"), QStringLiteral("1"));
    set(event + QStringLiteral("_notiftitle"), title);
    set(event + QStringLiteral("_notiftext"), text);
  }

  // Members are built in declaration order, so context exists before scripts and dispatcher bind
  // references to it, and folder exists before the paths are taken from it.
  QTemporaryDir folder;
  QString sound = folder.filePath(QStringLiteral("join.wav"));
  QString script = folder.filePath(QStringLiteral("join.zvs"));
  QString icon = folder.filePath(QStringLiteral("icon.png"));
  RegistryStore settings{RegistryStore::settingsKey()};
  ShortcodeValuesHolder values;
  platform::FakeSystemInfo system;
  ShortcodeExpander shortcodes{values, settings, system};
  testing::RecordingSink sink;
  platform::FakeSoundPlayer player;
  EventContext context;
  RecordingScriptRunner scripts{context};
  EventDispatcher dispatcher{context, settings, shortcodes, sink, player, icon};
};

TEST_F(EventDispatcherTest, AllSwitchesOffOnlyClearsKeywordAndJoinCount) {
  // Paths and texts are there, but every switch is off.
  set(QStringLiteral("onQuit_sound"), sound);
  set(QStringLiteral("onQuit_execfile"), script);
  set(QStringLiteral("onQuit_notiftitle"), QStringLiteral("t"));
  set(QStringLiteral("onQuit_notiftext"), QStringLiteral("x"));
  set(QStringLiteral("onQuit_playsound"), QStringLiteral("0"));
  // JoinCount 5 and a set keyword are supplied so the test can see them reset even with every
  // reaction off.
  context = {QStringLiteral("alice"), QStringLiteral("spam"), 5, QStringLiteral("word"), true, QString()};

  dispatcher.RaiseEvent(QStringLiteral("onQuit"));

  EXPECT_TRUE(player.played.isEmpty());
  EXPECT_EQ(player.stops, 0);
  EXPECT_TRUE(sink.queued.empty());
  EXPECT_TRUE(scripts.runs.isEmpty());
  // JoinCount is zeroed because the event is onQuit, not onJoin, and the keyword is cleared;
  // target and reason stay as they were.
  EXPECT_EQ(context.JoinCount, 0);
  EXPECT_TRUE(context.CurrentKeyword.isEmpty());
  EXPECT_FALSE(context.KeywordSet);
  EXPECT_EQ(context.TARGET, QStringLiteral("alice"));
  EXPECT_EQ(context.REASON, QStringLiteral("spam"));
}

TEST_F(EventDispatcherTest, AllThreeReactionsInOrder) {
  set(QStringLiteral("onJoin_playsound"), QStringLiteral("1"));
  set(QStringLiteral("onJoin_sound"), sound);
  notification(QStringLiteral("onJoin"), QStringLiteral("  Join [me] "), QStringLiteral("\t[target] came\r\n"));
  set(QStringLiteral("onJoin_exec"), QStringLiteral("1"));
  set(QStringLiteral("onJoin_execfile"), script);
  context.TARGET = QStringLiteral("alice");
  context.JoinCount = 5;

  dispatcher.RaiseEvent(QStringLiteral("onJoin"));

  EXPECT_EQ(player.played, QStringList{sound});
  EXPECT_EQ(player.stops, 1);  // the sound before is cut off
  ASSERT_EQ(sink.queued.size(), 1u);
  EXPECT_EQ(sink.queued[0].event, QStringLiteral("onJoin"));
  // Title and text are trimmed of blanks and line breaks. [me] becomes the own user name me1 and
  // [target] becomes the context's TARGET. The timeout is the default 4 because the Settings
  // section is empty.
  EXPECT_EQ(sink.queued[0].title, QStringLiteral("Join me1"));
  EXPECT_EQ(sink.queued[0].text, QStringLiteral("alice came"));
  EXPECT_EQ(sink.queued[0].icon, icon);
  EXPECT_EQ(sink.queued[0].timeout, 4);
  ASSERT_EQ(scripts.runs, QStringList{script});
  // The script sees JoinCount 5 because onJoin keeps it.
  EXPECT_EQ(scripts.seen[0].JoinCount, 5);
  EXPECT_EQ(scripts.seen[0].TARGET, QStringLiteral("alice"));
}

TEST_F(EventDispatcherTest, BlankTitleOrTextQueuesNothing) {
  const struct {
    QString title, text;
  } cases[] = {
      {QStringLiteral(" \t "), QStringLiteral("text")},
      {QString(), QStringLiteral("text")},
      {QStringLiteral("title"), QStringLiteral("  \r\n")},
      {QStringLiteral("title"), QString()},
  };
  set(QStringLiteral("onTalk_exec"), QStringLiteral("1"));
  set(QStringLiteral("onTalk_execfile"), script);
  for (const auto& c : cases) {
    notification(QStringLiteral("onTalk"), c.title, c.text);
    dispatcher.RaiseEvent(QStringLiteral("onTalk"));
  }
  // A title or text that is empty after trimming stops the notification in each of the four cases.
  EXPECT_TRUE(sink.queued.empty());
  EXPECT_EQ(scripts.runs.size(), 4);  // the script step does not depend on the notification
}

TEST_F(EventDispatcherTest, TargetPlaceholderInAnyCaseOrNull) {
  // The notification timeout comes from notiftimeout in the Settings section, here 12 instead of
  // the default 4.
  settings.writeInteger(QStringLiteral("Settings"), QStringLiteral("notiftimeout"), 12);
  notification(QStringLiteral("onKick"), QStringLiteral("[TARGET] out"), QStringLiteral("[target]/[Target]/[tArGeT]"));
  notification(QStringLiteral("onConnect"), QStringLiteral("Hi [target]"), QStringLiteral("x"));
  context.TARGET = QStringLiteral("bob");
  dispatcher.RaiseEvent(QStringLiteral("onKick"));
  context.TARGET.clear();
  dispatcher.RaiseEvent(QStringLiteral("onConnect"));
  ASSERT_EQ(sink.queued.size(), 2u);
  EXPECT_EQ(sink.queued[0].title, QStringLiteral("bob out"));
  EXPECT_EQ(sink.queued[0].text, QStringLiteral("bob/bob/bob"));
  EXPECT_EQ(sink.queued[0].timeout, 12);
  // An empty TARGET replaces the placeholder with the text <NULL>.
  EXPECT_EQ(sink.queued[1].title, QStringLiteral("Hi <NULL>"));
}

TEST_F(EventDispatcherTest, KeywordPlaceholderOnlyForKeywordEvents) {
  notification(QStringLiteral("onKeyword"), QStringLiteral("Said [KEYWORD]"), QStringLiteral("[keyword] by [target]"));
  notification(QStringLiteral("onTalk"), QStringLiteral("Said [keyword]"), QStringLiteral("x"));
  context.TARGET = QStringLiteral("ann");
  context.CurrentKeyword = QStringLiteral("hello");
  context.KeywordSet = true;
  dispatcher.RaiseEvent(QStringLiteral("onKeyword"));
  // After onKeyword, KeywordSet is still on.
  EXPECT_TRUE(context.KeywordSet);
  context.CurrentKeyword = QStringLiteral("hello");
  context.KeywordSet = true;
  dispatcher.RaiseEvent(QStringLiteral("onTalk"));
  ASSERT_EQ(sink.queued.size(), 2u);
  EXPECT_EQ(sink.queued[0].title, QStringLiteral("Said hello"));
  EXPECT_EQ(sink.queued[0].text, QStringLiteral("hello by ann"));
  // For onTalk, [keyword] stays as written even though a keyword is set.
  EXPECT_EQ(sink.queued[1].title, QStringLiteral("Said [keyword]"));
}

TEST_F(EventDispatcherTest, JoinCountZeroedForOtherEventsAndTargetKept) {
  set(QStringLiteral("onQuit_exec"), QStringLiteral("1"));
  set(QStringLiteral("onQuit_execfile"), script);
  set(QStringLiteral("onJoin_exec"), QStringLiteral("1"));
  set(QStringLiteral("onJoin_execfile"), script);

  context.TARGET = QStringLiteral("dave");
  context.JoinCount = 3;
  dispatcher.RaiseEvent(QStringLiteral("onJoin"));
  context.TARGET = QStringLiteral("erin");
  context.JoinCount = 3;
  dispatcher.RaiseEvent(QStringLiteral("onQuit"));

  ASSERT_EQ(scripts.seen.size(), 2u);
  EXPECT_EQ(scripts.seen[0].JoinCount, 3);
  // The onQuit script already sees JoinCount 0, so the reset comes before the script step;
  // onJoin's script saw 3.
  EXPECT_EQ(scripts.seen[1].JoinCount, 0);
  EXPECT_EQ(scripts.seen[1].TARGET, QStringLiteral("erin"));
  // Nothing clears the target afterwards: a later script still finds erin.
  EXPECT_EQ(context.TARGET, QStringLiteral("erin"));
  EXPECT_EQ(context.JoinCount, 0);
}

TEST_F(EventDispatcherTest, MissingFilesAndMissingScriptHostAreSkipped) {
  set(QStringLiteral("onBan_playsound"), QStringLiteral("1"));
  set(QStringLiteral("onBan_sound"), folder.filePath(QStringLiteral("gone.wav")));
  notification(QStringLiteral("onBan"), QStringLiteral("Ban"), QStringLiteral("[target]"));
  set(QStringLiteral("onBan_exec"), QStringLiteral("1"));
  set(QStringLiteral("onBan_execfile"), folder.filePath(QStringLiteral("gone.zvs")));
  // Neither the sound nor the script file exists, so only the notification, which needs no file,
  // goes out.
  dispatcher.RaiseEvent(QStringLiteral("onBan"));
  EXPECT_TRUE(player.played.isEmpty());
  EXPECT_EQ(sink.queued.size(), 1u);
  EXPECT_TRUE(scripts.runs.isEmpty());

  // A present script with no script host attached runs nothing.
  set(QStringLiteral("onBan_execfile"), script);
  // The scripts recorder is detached here, so its still-empty runs list shows that nothing ran
  // through it.
  dispatcher.setScriptRunner(nullptr);
  dispatcher.RaiseEvent(QStringLiteral("onBan"));
  EXPECT_TRUE(scripts.runs.isEmpty());
}

}  // namespace
}  // namespace zorva
