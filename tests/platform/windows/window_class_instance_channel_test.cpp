#include "platform/windows/window_class_instance_channel.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QUuid>
#include <vector>

#include "platform/windows/pump.h"

using zorva::platform::kInstanceDataId;
using zorva::platform::WindowClassInstanceChannel;
using zorva::test::fromAnotherThread;

namespace {

// Each test gets a window class of its own, so no test finds another's window.
QString freshClass() { return QStringLiteral("Zorva.Test.") + QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The bytes of a literal, zero bytes included, without the literal's own end.
template <qsizetype N>
QByteArray bytes(const char (&literal)[N]) {
  return QByteArray(literal, N - 1);
}

struct Received {
  quint32 id;
  QByteArray data;
};

class InstanceChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    running.setHandlers(
        [this](quint32 id, const QByteArray& data) {
          received.push_back({id, data});
          return id == kInstanceDataId ? 1 : answerForOthers;
        },
        [this] { ++activations; });
    ASSERT_TRUE(running.listen());
  }

  QString windowClass = freshClass();
  WindowClassInstanceChannel running{windowClass};
  WindowClassInstanceChannel second{windowClass};
  std::vector<Received> received;
  qint32 answerForOthers = 0;
  int activations = 0;
};

TEST_F(InstanceChannelTest, TheRunningWindowIsAHiddenTopLevelWindowOfTheClass) {
  HWND found = FindWindowW(reinterpret_cast<const wchar_t*>(windowClass.utf16()), nullptr);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(reinterpret_cast<quintptr>(found), running.window());
  EXPECT_FALSE(IsWindowVisible(found));
  EXPECT_EQ(GetAncestor(found, GA_PARENT), GetDesktopWindow());
}

TEST_F(InstanceChannelTest, ASecondListenIsRefusedWhileTheFirstRuns) {
  EXPECT_FALSE(second.listen());
  EXPECT_EQ(second.window(), 0u);
}

TEST_F(InstanceChannelTest, DataBlocksReachTheHandlerAndItsAnswerComesBack) {
  struct Case {
    const char* name;
    quint32 id;
    QByteArray data;
    qint32 answerForOthers;
    qint32 expected;
  };
  const Case cases[] = {
      {"parameters", kInstanceDataId, bytes("-runscript:a.zvs\0-cloud\0\0"), 0, 1},
      {"empty block", kInstanceDataId, QByteArray(), 0, 1},
      {"wrong identifier", 0x12345678u, bytes("x\0\0"), 0, 0},
      {"negative answer", 7u, bytes("y"), -2, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received.clear();
    answerForOthers = c.answerForOthers;
    const std::optional<qint32> answer = fromAnotherThread([&] { return second.sendData(c.id, c.data); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.expected);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, c.id);
    EXPECT_EQ(received[0].data, c.data);
  }
  EXPECT_EQ(activations, 0);
}

TEST_F(InstanceChannelTest, ActivateCallsTheActivateHandlerOnly) {
  EXPECT_TRUE(fromAnotherThread([&] { return second.activate(); }));
  EXPECT_EQ(activations, 1);
  EXPECT_TRUE(received.empty());
}

// What a second start in a process of its own prints; this thread's event
// loop keeps turning meanwhile, so that the running window gets the messages.
QByteArray secondStart(const QStringList& arguments) {
  QProcess process;
  process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/instance_channel_sender.exe"), arguments);
  if (!process.waitForStarted(10000)) return "not started: " + process.errorString().toUtf8();
  const QDeadlineTimer deadline(60000);
  while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  process.waitForFinished(1000);
  return process.readAllStandardOutput().trimmed();
}

TEST_F(InstanceChannelTest, ASecondStartInAnotherProcessReachesTheRunningInstance) {
  EXPECT_EQ(secondStart({windowClass, QStringLiteral("data"), QStringLiteral("DE1F1DAB"), QStringLiteral("-cloud"),
                         QStringLiteral("-runscript:x.zvs")}),
            "1");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].id, kInstanceDataId);
  EXPECT_EQ(received[0].data, bytes("-cloud\0-runscript:x.zvs\0\0"));

  answerForOthers = 0;
  EXPECT_EQ(secondStart({windowClass, QStringLiteral("data"), QStringLiteral("1"), QStringLiteral("-cloud")}), "0");
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].id, 1u);

  EXPECT_EQ(secondStart({windowClass, QStringLiteral("activate")}), "activated");
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(secondStart({freshClass(), QStringLiteral("activate")}), "unreached");
}

TEST(InstanceChannel, WithNobodyListeningNothingIsReached) {
  WindowClassInstanceChannel alone(freshClass());
  EXPECT_FALSE(alone.activate());
  EXPECT_EQ(alone.sendData(kInstanceDataId, bytes("\0")), std::nullopt);
}

TEST(InstanceChannel, AnotherInstanceCanListenOnceTheFirstHasGone) {
  const QString windowClass = freshClass();
  WindowClassInstanceChannel later(windowClass);
  {
    WindowClassInstanceChannel first(windowClass);
    ASSERT_TRUE(first.listen());
    EXPECT_FALSE(later.listen());
  }
  EXPECT_TRUE(later.listen());
}

TEST(InstanceChannel, TheProgramsWindowClassIsZorvaWindow) {
  WindowClassInstanceChannel channel;
  ASSERT_TRUE(channel.listen());
  HWND found = FindWindowW(L"Zorva.Window", nullptr);
  EXPECT_EQ(reinterpret_cast<quintptr>(found), channel.window());
}

}  // namespace
