// What each plug-in request makes the host do, and whether it is answered
// as handled.
#include <gtest/gtest.h>

#include "plugins/plugin_broadcaster.h"
#include "plugins/plugin_requests.h"

namespace zorva {
namespace {

// Serves as both the host services and the broadcaster, so one object records every effect of a
// request as a text line, in call order.
class RecordingHost : public PluginHostServices, public PluginBroadcaster {
 public:
  QStringList calls;
  void sendToRoom(const QString& label, const QString& text, bool visible) override {
    calls.append(QStringLiteral("say [%1] %2 %3").arg(label, text, visible ? "visible" : "hidden"));
  }
  void showInNicknameBox(const QString& text) override { calls.append("nickname box " + text); }
  void playSound(const QString& path) override { calls.append("play " + path); }
  void stopSound() override { calls.append("stop sound"); }
  void setMainWindowVisible(bool visible) override { calls.append(visible ? "show main" : "hide main"); }
  void setActionsBoxVisible(bool visible) override { calls.append(visible ? "show actions" : "hide actions"); }
  void showSettings() override { calls.append("settings"); }
  void queueNotification(const QString& event, const QString& title, const QString& text, const QString& icon,
                         int seconds) override {
    calls.append(QStringLiteral("notify %1|%2|%3|%4|%5").arg(event, title, text, icon).arg(seconds));
  }
  void addMenuEntry(const QString& entry) override { calls.append("add entry " + entry); }
  void removeMenuEntry(const QString& entry) override { calls.append("remove entry " + entry); }
  void runScriptFile(const QString& path, const QString& target) override {
    calls.append(QStringLiteral("run %1 for [%2]").arg(path, target));
  }
  void Broadcast(const QString& message, int number) override {
    calls.append(QStringLiteral("broadcast %1 %2").arg(message).arg(number));
  }
};

struct RequestCase {
  int number;
  const char* message;
  QStringList calls;
  bool handled;
};

// A fresh host and PluginRequests for each row, so a label or script target set in one row cannot
// carry into the next. For 108, "COUNT~TEXT" broadcasts only when exactly two non-empty parts
// remain and the count is a number. For 207, all four parts must be non-empty and the seconds must
// be an integer. For 211, the name is wrapped by pluginVersionWarning, while 666 passes its text
// as it is. Unknown numbers do nothing.
TEST(PluginRequests, EachRequestNumberDoesItsWorkAndSetsHandledOrNot) {
  const QString warning = pluginVersionWarning(QStringLiteral("Old"));
  const QList<RequestCase> cases{
      {101, "hi there", {"say [] hi there visible"}, true},
      {102, "quiet", {"say [] quiet hidden"}, true},
      {103, "bob", {"nickname box bob"}, true},
      {105, "/tmp/ding.wav", {"play /tmp/ding.wav"}, false},
      {106, "", {"stop sound"}, false},
      {108, "5~hello", {"broadcast hello 5"}, true},
      {108, "5~hello~there", {}, true},
      {108, "x~hello", {}, true},
      {108, "~~5~~hello~", {"broadcast hello 5"}, true},
      {108, "", {}, true},
      {200, "", {"hide main"}, true},
      {201, "", {"show main"}, true},
      {202, "", {}, true},
      {203, "", {}, true},
      {204, "", {"show actions"}, true},
      {205, "", {"hide actions"}, true},
      {206, "", {"settings"}, true},
      {207, "Title~Text~/tmp/i.png~4", {"notify onPlugin|Title|Text|/tmp/i.png|4"}, true},
      {207, "Title~Text~~4", {}, true},
      {207, "Title~Text~icon~4s", {}, true},
      {208, "40901=Say hello", {"add entry 40901=Say hello"}, false},
      {212, "40901=Say hello", {"remove entry 40901=Say hello"}, false},
      {210, "/tmp/a.zvs", {"run /tmp/a.zvs for []"}, false},
      {211, "Old", {"notify OnPlugin|PLUGIN WARNING|" + warning + "||4"}, false},
      {666, "careful", {"notify OnPlugin|PLUGIN WARNING|careful||4"}, false},
      {104, "x", {}, false},
      {99, "x", {}, false},
      {213, "x", {}, false},
  };
  for (const RequestCase& c : cases) {
    RecordingHost host;
    // The same recorder is passed in both roles.
    PluginRequests requests(host, host);
    bool handled = false;
    requests.OnCallBack(QString::fromUtf8(c.message), c.number, handled);
    EXPECT_EQ(host.calls, c.calls) << c.number << " " << c.message;
    EXPECT_EQ(handled, c.handled) << c.number << " " << c.message;
  }
}

// Rows that expect handled to be false might either clear it or leave it alone; this starts from
// true to show that 104 leaves it untouched.
TEST(PluginRequests, HandledIsLeftAloneByRequestsThatDoNotSetIt) {
  RecordingHost host;
  PluginRequests requests(host, host);
  bool handled = true;
  requests.OnCallBack(QStringLiteral("x"), 104, handled);
  EXPECT_TRUE(handled);
}

// 100 sets the label and 209 sets the script target; 209 records no call itself. Both live in the
// PluginRequests object rather than per plug-in, and a later 100 replaces the label: "Other" takes
// over from "Echo".
TEST(PluginRequests, TheLabelAndTheScriptTargetHoldForLaterRequestsOfEveryPlugin) {
  RecordingHost host;
  PluginRequests requests(host, host);
  bool handled = false;
  requests.OnCallBack(QStringLiteral("Echo"), 100, handled);
  EXPECT_TRUE(handled);
  requests.OnCallBack(QStringLiteral("one"), 101, handled);
  requests.OnCallBack(QStringLiteral("bob"), 209, handled);
  requests.OnCallBack(QStringLiteral("/tmp/s.zvs"), 210, handled);
  requests.OnCallBack(QStringLiteral("Other"), 100, handled);
  requests.OnCallBack(QStringLiteral("two"), 102, handled);
  EXPECT_EQ(host.calls, (QStringList{"say [Echo] one visible", "run /tmp/s.zvs for [bob]", "say [Other] two hidden"}));
  EXPECT_EQ(requests.sendLabel(), QStringLiteral("Other"));
  EXPECT_EQ(requests.scriptTarget(), QStringLiteral("bob"));
}

}  // namespace
}  // namespace zorva
