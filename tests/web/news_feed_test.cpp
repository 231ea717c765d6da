// The news panel: the first two items of an RSS feed as HTML, what a broken
// feed keeps, and the download that fills it (or leaves it empty).
#include "web/news_feed.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "settings/registry_store.h"
#include "support/http_test_server.h"

namespace zorva {
namespace {

using testing::HttpTestServer;

// Builds RSS item n; its description is CDATA holding bold markup, which the expected HTML keeps
// as markup. Passing false leaves the description out.
QByteArray item(int n, bool description = true) {
  const QByteArray number = QByteArray::number(n);
  return "<item><title>News " + number + "</title><link>https://zorva.example/news/" + number + "</link>" +
         (description ? "<description><![CDATA[Text <b>" + number + "</b>]]></description>" : "") + "<guid>" + number +
         "</guid></item>\n";
}

// The channel's own title and link come before the items, so the test also checks that they are
// not taken as news.
QByteArray feed(const QByteArray& items) {
  return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\">\n <channel>\n  <title>Zorva</title>\n"
         "  <link>https://zorva.example</link>\n" +
         items + " </channel>\n</rss>\n";
}

// The expected HTML for item n: a linked title in a larger font, then the description, with a
// break before and after.
QString html(int n, const QString& description) {
  return QStringLiteral(
             "<br><p><font size=\"+1\"><a href=\"https://zorva.example/news/%1\">News %1</a></font>%2</p><br>")
      .arg(n)
      .arg(description);
}

// Only the first two items are shown; a parse error keeps the items read completely before it, and
// anything that is not such a feed gives an empty string.
TEST(newsHtml, ShowsTheFirstTwoItemsOfTheChannel) {
  struct Case {
    const char* name;
    QByteArray feed;
    QString expected;
  } cases[] = {
      {"five items", feed(item(1) + item(2) + item(3) + item(4) + item(5)),
       html(1, "Text <b>1</b>") + html(2, "Text <b>2</b>")},
      {"one item", feed(item(1)), html(1, "Text <b>1</b>")},
      {"no description", feed(item(1, false) + item(2)), html(1, "") + html(2, "Text <b>2</b>")},
      {"no items", feed(""), ""},
      {"broken in the second item", feed(item(1) + "<item><title>News 2</titel></item>"), html(1, "Text <b>1</b>")},
      {"cut off in the second item", feed(item(1) + item(2)).left(feed(item(1)).indexOf("</channel>") + 30),
       html(1, "Text <b>1</b>")},
      {"not XML", "<html><body>Service unavailable", ""},
      {"empty", "", ""},
      // Items outside the document element's first child are not news.
      {"items elsewhere", "<rss><meta/><channel>" + item(1) + "</channel></rss>", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(newsHtml(c.feed), c.expected) << c.name;
}

// Entities in the title and link are decoded when the XML is read and escaped again for HTML, so
// the quotes in the link become &quot; and cannot end the href.
TEST(newsHtml, TitleAndLinkCannotBreakTheMarkup) {
  const QByteArray broken =
      feed("<item><title>A &lt;b&gt; &amp; B</title><link>https://x.example/?a=1&amp;b=\"2\"</link></item>");
  EXPECT_EQ(newsHtml(broken),
            "<br><p><font size=\"+1\"><a href=\"https://x.example/?a=1&amp;b=&quot;2&quot;\">A &lt;b&gt; &amp; "
            "B</a></font></p><br>");
}

class NewsFeedTest : public ::testing::Test {
 protected:
  ~NewsFeedTest() override { settings_.deleteKey("Settings", "site_news_feed"); }
  // Builds a new NewsFeed for each call, waits up to five seconds for exactly one newsReady, and
  // returns its text, or "(none)" if none arrived.
  QString fetch() {
    NewsFeed news(settings_);
    // The one-second timeout ends the silent case well inside the five-second wait.
    news.setTimeOut(1000);
    QSignalSpy ready(&news, &NewsFeed::newsReady);
    news.fetch();
    EXPECT_TRUE(ready.wait(5000));
    EXPECT_EQ(ready.count(), 1);
    return ready.isEmpty() ? QStringLiteral("(none)") : ready.first().first().toString();
  }
  RegistryStore settings_{RegistryStore::settingsKey()};
  HttpTestServer server_;
};

TEST_F(NewsFeedTest, TheDownloadedFeedBecomesTheNews) {
  server_.answer("/feed", {feed(item(1) + item(2) + item(3)), 200, HttpTestServer::Mode::Normal, 0, "text/xml"});
  settings_.writeString("Settings", "site_news_feed", server_.base() + "/feed");
  EXPECT_EQ(fetch(), html(1, "Text <b>1</b>") + html(2, "Text <b>2</b>"));
  // The request carries the user agent shown here.
  EXPECT_EQ(server_.requests().first().headers.value("user-agent"), "Zorva6");
}

TEST_F(NewsFeedTest, AFailedDownloadOrNoFeedGivesEmptyNews) {
  // Each kind of failure (a garbled reply, a connection closed early, a 404 and no reply at all)
  // still emits newsReady, carrying an empty string.
  const HttpTestServer::Answer failures[] = {
      {"", 200, HttpTestServer::Mode::Garbage},
      {feed(item(1)), 200, HttpTestServer::Mode::CloseEarly},
      {feed(item(1)), 404},
      {feed(item(1)), 200, HttpTestServer::Mode::Silent},
  };
  settings_.writeString("Settings", "site_news_feed", server_.base() + "/feed");
  for (const HttpTestServer::Answer& failure : failures) {
    server_.answer("/feed", failure);
    EXPECT_EQ(fetch(), QString()) << int(failure.mode) << " " << failure.status;
  }
  // An empty feed address also gives empty news.
  settings_.writeString("Settings", "site_news_feed", "");
  EXPECT_EQ(fetch(), QString());
}

}  // namespace
}  // namespace zorva
