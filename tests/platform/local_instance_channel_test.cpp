/*
 * Tests LocalInstanceChannel, which lets one running instance own a local socket and lets later
 * starts reach it. The first listen wins; a later listen fails and makes the running instance's
 * activation handler fire. sendData delivers an id and a data block to the data handler and
 * returns its integer answer, while activate makes a bare connection that only brings the running
 * instance forward. Calls from a second start block, so they run on a thread of their own while
 * the main thread's event loop serves the running instance.
 */
#include "platform/linux/local_instance_channel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <future>
#include <thread>

namespace zorva::platform {
namespace {

// The second start blocks while it waits for the running instance's answer,
// as a real second process would, so it runs on a thread of its own while the
// running instance's event loop serves it.
template <typename Result>
Result fromSecondStart(std::function<Result()> call) {
  // The task's future reports when the call on the second thread has returned.
  std::packaged_task<Result()> task(std::move(call));
  std::future<Result> result = task.get_future();
  std::thread second(std::move(task));
  // Events keep being processed while waiting; without this the running instance on this thread
  // could never answer the blocked second start.
  while (result.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Joined only after the result is ready, so the join itself does not wait on the call.
  second.join();
  return result.get();
}

class LocalInstanceChannelTest : public ::testing::Test {
 protected:
  QString socketPath() const { return dir_.filePath(QStringLiteral("zorva.window")); }
  QTemporaryDir dir_;
};

TEST_F(LocalInstanceChannelTest, OnlyOneInstanceListens) {
  LocalInstanceChannel first(socketPath());
  ASSERT_TRUE(first.listen());
  int activations = 0;
  // No data handler here; only activations are counted.
  first.setHandlers(nullptr, [&] { ++activations; });
  LocalInstanceChannel second(socketPath());
  EXPECT_FALSE(second.listen());
  // The failed attempt reached the running instance, which comes forward.
  QTimer::singleShot(200, [] {});
  // Up to 50 rounds of event processing of about 10 ms each give the running instance time to
  // handle the failed attempt's connection.
  for (int i = 0; i < 50 && activations == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(activations, 1);
}

TEST_F(LocalInstanceChannelTest, DataBlockReachesTheRunningInstanceAndItsAnswerComesBack) {
  LocalInstanceChannel running(socketPath());
  ASSERT_TRUE(running.listen());
  quint32 seenId = 0;
  QByteArray seenData;
  running.setHandlers(
      [&](quint32 id, const QByteArray& data) {
        seenId = id;
        seenData = data;
        // The answer is 1 for the known id and 0 for anything else, so the reply shows which path
        // ran.
        return id == kInstanceDataId ? 1 : 0;
      },
      nullptr);
  // The explicit length 31 keeps the embedded NULs and counts the literal's own closing NUL, so
  // the block ends with three of them.
  const QByteArray block("-runscript:/tmp/a.zvs\0-cloud\0\0", 31);
  const std::optional<qint32> answer = fromSecondStart<std::optional<qint32>>([&] {
    LocalInstanceChannel second(socketPath());
    return second.sendData(kInstanceDataId, block);
  });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, 1);
  EXPECT_EQ(seenId, kInstanceDataId);
  // The block arrives byte for byte, NULs included.
  EXPECT_EQ(seenData, block);

  const std::optional<qint32> refused = fromSecondStart<std::optional<qint32>>([&] {
    LocalInstanceChannel second(socketPath());
    return second.sendData(0x1234, QByteArray("\0", 1));
  });
  // An unknown id still gets a reply: the handler's 0, not an empty optional.
  EXPECT_EQ(refused, std::optional<qint32>(0));
}

TEST_F(LocalInstanceChannelTest, BareConnectionAsksToComeToTheFront) {
  LocalInstanceChannel running(socketPath());
  ASSERT_TRUE(running.listen());
  int activations = 0;
  int blocks = 0;
  running.setHandlers([&](quint32, const QByteArray&) { return ++blocks; }, [&] { ++activations; });
  // The temporary channel returns true once the running instance is reached; the loop below lets
  // the activation run.
  EXPECT_TRUE(fromSecondStart<bool>([&] { return LocalInstanceChannel(socketPath()).activate(); }));
  for (int i = 0; i < 50 && activations == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(activations, 1);
  // A bare connection does not call the data handler.
  EXPECT_EQ(blocks, 0);
}

TEST_F(LocalInstanceChannelTest, ABlockSentRightBeforeTheCloseIsStillServed) {
  LocalInstanceChannel running(socketPath());
  ASSERT_TRUE(running.listen());
  QByteArray seen;
  int activations = 0;
  running.setHandlers(
      [&](quint32, const QByteArray& data) {
        seen = data;
        return 1;
      },
      [&] { ++activations; });
  // A raw socket writes a whole block and disconnects at once, without waiting for any answer.
  fromSecondStart<bool>([&] {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(5000)) return false;
    QByteArray block("\xAB\x1D\x1F\xDE\x02\x00\x00\x00x\0", 10);
    socket.write(block);
    socket.disconnectFromServer();  // writes what is pending, then closes
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(5000);
    return true;
  });
  for (int i = 0; i < 100 && seen.isEmpty(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // The payload still reaches the handler after the peer closed, and the closed connection is not
  // counted as an activation.
  EXPECT_EQ(seen, QByteArray("x\0", 2));
  EXPECT_EQ(activations, 0);
}

TEST_F(LocalInstanceChannelTest, NobodyRunning) {
  LocalInstanceChannel second(socketPath());
  // With nothing listening, activate fails and sendData returns an empty optional instead of an
  // answer.
  EXPECT_FALSE(second.activate());
  EXPECT_FALSE(second.sendData(kInstanceDataId, QByteArray("\0", 1)).has_value());
}

TEST_F(LocalInstanceChannelTest, TakesOverTheSocketOfAnInstanceThatDied) {
  QFile stale(socketPath());
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));  // a leftover file nobody listens on
  stale.close();
  LocalInstanceChannel channel(socketPath());
  // listen succeeds over a socket file that nobody listens on.
  EXPECT_TRUE(channel.listen());
}

TEST(LocalInstanceChannelPath, PerUserRuntimeFolder) {
  // The default path is the runtime folder from XDG_RUNTIME_DIR followed by the socket name.
  EXPECT_EQ(LocalInstanceChannel::defaultSocketPath(),
            qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/zorva.window"));
}

}  // namespace
}  // namespace zorva::platform
