// The HTTP form post against a local server: what is sent, what counts as
// success, the failures (no server, garbage, a reply that breaks off, an
// error status, no answer in time) and the event loop running meanwhile.
#include "web/web_post.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "support/fake_prompts.h"
#include "support/http_test_server.h"

namespace zorva {
namespace {

using testing::HttpTestServer;
using Mode = HttpTestServer::Mode;

// Only blanks change: each one becomes its own '+', so two blanks give "++", while '&', '=' and
// '%' pass through as they are; items are joined with '&' and an empty list gives an empty body.
TEST(formBody, JoinsTheItemsAndTurnsBlanksIntoPlusSigns) {
  struct Case {
    QList<TWebPostItem> items;
    QByteArray body;
  } cases[] = {
      {{{"ipinfo", "10.0.0.1"}}, "ipinfo=10.0.0.1"},
      {{{"ver", "6.3"}, {"name", "a b  c"}}, "ver=6.3&name=a+b++c"},
      // Nothing else is escaped.
      {{{"q", "x&y=z%"}}, "q=x&y=z%"},
      {{}, ""},
  };
  // The expected body is streamed as the failure message, so a failing row can be told apart from
  // the others.
  for (const Case& c : cases) EXPECT_EQ(formBody(c.items), c.body) << c.body.toStdString();
}

// Each test gets a fresh server, a fresh prompt recorder and a post already aimed at the server's
// locate.php with one item.
class WebPostTest : public ::testing::Test {
 protected:
  WebPostTest() {
    post_.Server = server_.base();
    post_.Action = QStringLiteral("ip2c/locate.php");
    post_.Items = {{QStringLiteral("ipinfo"), QStringLiteral("10.0.0.1")}};
  }
  HttpTestServer server_;
  FakePrompts prompts_;
  // prompts_ is declared above post_, so it is constructed first and the pointer handed to post_
  // already points at a live object.
  TWebPost post_{&prompts_};
};

TEST_F(WebPostTest, PostsTheFormAndReadsTheWholeReply) {
  // The 10000 padding bytes make the reply long, so the test shows Response holds all of it and
  // not just a prefix.
  const QByteArray reply = QByteArray("10.0.0.1|DE|Germany ") + QByteArray(10000, 'x');
  server_.answer("/ip2c/locate.php", {reply});
  ASSERT_TRUE(post_.post());
  EXPECT_EQ(post_.Response, QString::fromLatin1(reply));
  ASSERT_EQ(server_.requests().size(), 1);
  const HttpTestServer::Request& sent = server_.requests().first();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.path, "/ip2c/locate.php");
  EXPECT_EQ(sent.body, "ipinfo=10.0.0.1");
  EXPECT_EQ(sent.headers.value("user-agent"), "Zorva6");
  EXPECT_EQ(sent.headers.value("content-type"), "application/x-www-form-urlencoded");
  EXPECT_TRUE(prompts_.errors.isEmpty());
}

TEST_F(WebPostTest, APortOtherThanZeroReplacesTheServersPort) {
  server_.answer("/ip2c/locate.php", {"ok"});
  // Server names port 1, where nothing listens, and Port carries the test server's real port, so
  // success shows that Port took precedence.
  const quint16 port = QUrl(server_.base()).port();
  post_.Server = QStringLiteral("http://127.0.0.1:1");
  post_.Port = port;
  ASSERT_TRUE(post_.post());
  EXPECT_EQ(post_.Response, QStringLiteral("ok"));
}

// Each case runs twice. Without OnError exactly one error box must appear; with it the handler
// must run once and no box must appear. In both runs post() fails, Response stays empty and the
// text reported is not blank.
TEST_F(WebPostTest, EveryFailureShowsTheErrorBoxOrGoesToTheHandler) {
  struct Case {
    const char* name;
    HttpTestServer::Answer answer;
    QString server;  // empty: the test server
  } cases[] = {
      {"garbage", {"", 200, Mode::Garbage}, {}},
      {"closed early", {"10.0.0.1|DE|Germany", 200, Mode::CloseEarly}, {}},
      {"error status", {"oops", 500}, {}},
      {"not found", {"", 404}, {}},
      {"no server", {}, QStringLiteral("http://127.0.0.1:1")},
      {"no address", {}, QStringLiteral("not an address")},
  };
  for (const Case& c : cases) {
    for (const bool handler : {false, true}) {
      server_.answer("/ip2c/locate.php", c.answer);
      post_.Server = c.server.isEmpty() ? server_.base() : c.server;
      QStringList handled;
      // The handler records the text and the code as one string, so a single entry proves a single
      // call.
      post_.OnError = handler ? TWebPost::ErrorHandler([&](TWebPost&, const QString& text, int code) {
        handled.append(text + u' ' + QString::number(code));
      })
                              : TWebPost::ErrorHandler();
      prompts_.errors.clear();
      EXPECT_FALSE(post_.post()) << c.name;
      EXPECT_TRUE(post_.Response.isEmpty()) << c.name;
      EXPECT_EQ(prompts_.errors.size(), handler ? 0 : 1) << c.name;
      EXPECT_EQ(handled.size(), handler ? 1 : 0) << c.name;
      const QString description = handler ? handled.value(0) : prompts_.errors.value(0);
      EXPECT_FALSE(description.trimmed().isEmpty()) << c.name;
    }
  }
}

// The wait runs the event loop: a timer keeps ticking while the answer is
// late, and an answer later than TimeOut is given up.
TEST_F(WebPostTest, ALateAnswerIsWaitedForWithTheEventLoopRunning) {
  // The fourth field delays the answer by 300 ms, well inside the 2000 ms TimeOut.
  server_.answer("/ip2c/locate.php", {"10.0.0.1|DE|Germany", 200, Mode::Normal, 300});
  post_.TimeOut = 2000;
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(20);
  ASSERT_TRUE(post_.post());
  EXPECT_EQ(post_.Response, QStringLiteral("10.0.0.1|DE|Germany"));
  // At a 20 ms period, 300 ms of waiting gives about 15 ticks; requiring only 5 leaves room for a
  // slow machine while still proving the loop ran.
  EXPECT_GE(ticks, 5);
}

TEST_F(WebPostTest, NoAnswerWithinTheTimeOutFailsWithTheEventLoopRunning) {
  // A post built without prompts starts with a 5000 ms TimeOut.
  EXPECT_EQ(TWebPost(nullptr).TimeOut, 5000);
  for (const Mode mode : {Mode::Silent, Mode::Normal}) {
    // Silent never answers, and Normal with a 2000 ms delay answers long after the 250 ms TimeOut;
    // both must time out the same way.
    server_.answer("/ip2c/locate.php", {"late", 200, mode, mode == Mode::Normal ? 2000 : 0});
    post_.TimeOut = 250;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    prompts_.errors.clear();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(post_.post());
    // The bounds put the failure near 250 ms: not before 200 ms, and well before the delayed
    // answer at 2000 ms.
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(prompts_.errors, QStringList{QStringLiteral("The operation timed out")});
  }
}

// A second post while the first waits is refused without an error box; the
// first goes on.
TEST_F(WebPostTest, ASecondPostWhileOneWaitsIsRefused) {
  // The answer is delayed 200 ms, so the single shot at 50 ms fires while the first post() is
  // still waiting and re-enters post().
  server_.answer("/ip2c/locate.php", {"first", 200, Mode::Normal, 200});
  bool second = true;
  QTimer::singleShot(50, [&] {
    EXPECT_TRUE(post_.busy());
    second = post_.post();
  });
  ASSERT_TRUE(post_.post());
  EXPECT_FALSE(second);
  EXPECT_FALSE(post_.busy());
  EXPECT_EQ(post_.Response, QStringLiteral("first"));
  // A single request proves the refused second post sent nothing.
  EXPECT_EQ(server_.requests().size(), 1);
  EXPECT_TRUE(prompts_.errors.isEmpty());
}

}  // namespace
}  // namespace zorva
