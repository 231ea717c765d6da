// The geolocation tab's logic: the button's two meanings, "/ip" and its
// answer among the server lines, locating through the locator service and
// through the machine's country database, and the search links.
#include "web/geolocation.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>

#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/fake_prompts.h"
#include "support/http_test_server.h"

namespace zorva {
namespace {

using testing::HttpTestServer;

// Encodes a red 20 by 13 picture as PNG for the local server to serve as a flag; the flag test
// checks this size after the picture is decoded.
QByteArray pictureBytes() {
  QImage image(20, 13, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The fixture points the service address at a local server and the product site at a fixed
// address, and records in sent_ every command the geolocation sends.
class GeolocationTest : public ::testing::Test {
 protected:
  GeolocationTest() {
    settings_.writeString("Settings", "site_service", server_.base());
    settings_.writeString("Settings", "site_zorva", "https://zorva.example");
    // A one-second timeout keeps a failing request short.
    geolocation_.locator().TimeOut = 1000;
  }
  ~GeolocationTest() override { settings_.deleteKey("Settings", "site_service"); }

  // Member order matters: geolocation_ is declared last, so the settings, shell, prompts, list and
  // server it binds to already exist when it is built.
  RegistryStore settings_{RegistryStore::settingsKey()};
  platform::FakeShell shell_;
  FakePrompts prompts_;
  QStringList sent_;
  HttpTestServer server_;
  Geolocation geolocation_{
      Geolocation::Bindings{settings_, shell_, prompts_, [this](const QString& text) { sent_.append(text); }}};
};

// Going by these cases, the address caption appears when the trimmed field has four dot-separated
// parts, even empty or non-numeric ones; three parts, a word or an empty field give the nickname
// caption.
TEST_F(GeolocationTest, TheButtonCaptionSaysWhichLookupTheFieldAsksFor) {
  struct Case {
    const char* field;
    const char* caption;
  } cases[] = {
      {"10.0.0.1", "Geolocate this!"},
      {"  10.0.0.1 ", "Geolocate this!"},
      {"...", "Geolocate this!"},
      {"a.b.c.d", "Geolocate this!"},
      {"bob", "Get User IP"},
      {"1.2.3", "Get User IP"},
      {"", "Get User IP"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Geolocation::buttonCaption(QString::fromLatin1(c.field)), QString::fromLatin1(c.caption)) << c.field;
}

TEST_F(GeolocationTest, ANicknameIsAskedForWithIpAndTheAnswerFillsTheField) {
  QSignalSpy found(&geolocation_, &Geolocation::addressFound);
  // A reply that arrives before any question is ignored.
  geolocation_.HandleServerLine("User bob IP: 10.1.2.3");  // nothing asked yet
  EXPECT_EQ(found.count(), 0);

  // The nickname is trimmed before "/ip " is put in front of it.
  geolocation_.getUserIp("  bob ");
  EXPECT_EQ(sent_, QStringList{"/ip bob"});
  EXPECT_TRUE(geolocation_.pending());
  // Other lines leave the question open; the first answer is taken.
  for (const char* line : {"Private message from bob: \"hi", "You have no right to do that", "User bob"})
    geolocation_.HandleServerLine(QString::fromLatin1(line));
  // Lines that are not the reply, including "User bob" with nothing after it, keep the question
  // open.
  EXPECT_TRUE(geolocation_.pending());
  // The line is trimmed before it is matched, and the address after "IP: " is emitted once.
  geolocation_.HandleServerLine("  User bob IP: 10.1.2.3  ");
  EXPECT_FALSE(geolocation_.pending());
  ASSERT_EQ(found.count(), 1);
  EXPECT_EQ(found.at(0).at(0).toString(), "10.1.2.3");
  // Once the question is answered, later replies are dropped whatever the user.
  geolocation_.HandleServerLine("User carol IP: 10.9.9.9");
  EXPECT_EQ(found.count(), 1);
  // A nickname lookup sends only the command and never calls the locator service.
  EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(GeolocationTest, UserNotFoundEndsTheQuestionWithoutAnAnswer) {
  QSignalSpy found(&geolocation_, &Geolocation::addressFound);
  geolocation_.getUserIp("nobody");
  // This line closes the question, so a reply after it is ignored.
  geolocation_.HandleServerLine("User not found!");
  EXPECT_FALSE(geolocation_.pending());
  geolocation_.HandleServerLine("User nobody IP: 10.1.2.3");
  EXPECT_EQ(found.count(), 0);
  // An empty field is asked for as it is.
  geolocation_.getUserIp("");
  // An empty nickname is still sent, with its trailing space.
  EXPECT_EQ(sent_.last(), "/ip ");
}

TEST_F(GeolocationTest, AnAddressIsLocatedWithTheServiceAndShownWithItsFlag) {
  server_.answer("/ip2c/locate.php", {"10.0.0.1|DE|Germany\r\n"});
  server_.answer("/ip2c/flags/de.gif", {pictureBytes(), 200, HttpTestServer::Mode::Normal, 0, "image/gif"});
  // Leaves a nickname question open, to show that starting a geolocation closes it.
  geolocation_.getUserIp("bob");  // a pending question ends with the geolocation
  QStringList shown;
  // Records the shown text at every resultChanged, so the waiting text shown before the reply can
  // be checked.
  QObject::connect(&geolocation_, &Geolocation::resultChanged, [&] { shown.append(geolocation_.locateText()); });
  geolocation_.getUserIp(" 10.0.0.1 ");
  EXPECT_FALSE(geolocation_.pending());
  ASSERT_GE(server_.requests().size(), 1);
  // The trimmed address is posted as the form field ipinfo.
  EXPECT_EQ(server_.requests().first().body, "ipinfo=10.0.0.1");
  EXPECT_EQ(shown.value(0), "<p align=\"right\"><b>Geolocating...</b><br>Please wait...</p>");
  EXPECT_EQ(geolocation_.locateText(),
            "<b>IP address:</b><ind x=\"70\">10.0.0.1<br><b>Country:</b><ind x=\"70\">Germany");
  EXPECT_EQ(geolocation_.moreInfoText(),
            "More info:<br><a href=\"https://ipinfo.io/10.0.0.1\">ipinfo.io</a><br>"
            "<a href=\"https://www.whois.com/whois/10.0.0.1\">whois.com</a>");
  // The flag is fetched second, named by the lower-cased country code from the reply: DE gives
  // /ip2c/flags/de.gif.
  EXPECT_EQ(server_.paths(), (QList<QByteArray>{"/ip2c/locate.php", "/ip2c/flags/de.gif"}));
  EXPECT_EQ(geolocation_.flag().size(), QSize(20, 13));
}

// Four empty parts count as an address, so "..." goes to the locator rather than out as /ip.
TEST_F(GeolocationTest, ThreeDotsAloneArePostedToTheLocator) {
  server_.answer("/ip2c/locate.php", {"...|XX|Nowhere"});
  geolocation_.getUserIp("...");
  EXPECT_TRUE(sent_.isEmpty());
  ASSERT_FALSE(server_.requests().isEmpty());
  EXPECT_EQ(server_.requests().first().body, "ipinfo=...");
}

TEST_F(GeolocationTest, AReplyWithoutThreePartsLeavesGeolocatingInPlace) {
  // The cases are an empty country code, two parts, an empty reply and four parts; each one leaves
  // the waiting text, with no links and no flag.
  for (const char* reply : {"10.0.0.1||Germany", "10.0.0.1|DE", "", "10.0.0.1|DE|Germany|more"}) {
    server_.answer("/ip2c/locate.php", {reply});
    geolocation_.GeolocateAddress("10.0.0.1");
    EXPECT_EQ(geolocation_.locateText(), "<p align=\"right\"><b>Geolocating...</b><br>Please wait...</p>") << reply;
    EXPECT_TRUE(geolocation_.moreInfoText().isEmpty()) << reply;
    EXPECT_TRUE(geolocation_.flag().isNull()) << reply;
  }
}

TEST_F(GeolocationTest, AFailedRequestShowsTheErrorBoxThenTheTimedOutText) {
  // A garbled reply counts as a failed request: one error box, then the timed-out text.
  server_.answer("/ip2c/locate.php", {"", 200, HttpTestServer::Mode::Garbage});
  geolocation_.GeolocateAddress("10.0.0.1");
  EXPECT_EQ(prompts_.errors.size(), 1);
  EXPECT_EQ(geolocation_.locateText(), "Connection with IP locator server timed out.<br>Please try later.");
}

// While the reply is awaited the window goes on; a second press is ignored.
TEST_F(GeolocationTest, ASecondGeolocationWhileOneWaitsIsIgnored) {
  // The fourth field is 200 here and 0 elsewhere, and with it the reply is held back long enough
  // for the 50 ms timer to fire while the first request waits.
  server_.answer("/ip2c/locate.php", {"10.0.0.1|DE|Germany", 200, HttpTestServer::Mode::Normal, 200});
  QSignalSpy busy(&geolocation_, &Geolocation::busyChanged);
  QTimer::singleShot(50, [&] {
    EXPECT_TRUE(geolocation_.busy());
    // This second call has to be dropped, so only one locate request reaches the server.
    geolocation_.GeolocateAddress("10.0.0.2");
  });
  geolocation_.GeolocateAddress("10.0.0.1");
  EXPECT_EQ(server_.paths().count("/ip2c/locate.php"), 1);
  EXPECT_TRUE(geolocation_.locateText().contains("Germany"));
  // busyChanged fires twice, once as the first request starts and once as it ends; the dropped
  // call adds nothing.
  EXPECT_EQ(busy.count(), 2);
}

// An address goes to the whois search after trimming; any other text goes to the product site's
// search, with characters outside Latin-1 written as numeric references, so the snowman becomes
// &#9731; while ë stays. A blank field opens nothing.
TEST_F(GeolocationTest, SearchOpensTheWhoisSearchOrTheProductSearch) {
  struct Case {
    QString field;
    QString opened;  // empty: nothing opens
  } cases[] = {
      {"  10.0.0.1 ", "https://who.is/whois-ip/ip-address/10.0.0.1"},
      {"bob", "https://zorva.example/?s=bob"},
      {QString::fromUtf8("Zoë☃"), "https://zorva.example/?s=Zo\u00eb&#9731;"},
      {"   ", ""},
  };
  for (const Case& c : cases) {
    shell_.opened.clear();
    geolocation_.Search(c.field);
    EXPECT_EQ(shell_.opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened}) << c.field.toStdString();
  }
}

// With no service set, the machine's country database answers.
TEST_F(GeolocationTest, WithoutAServiceTheCountryDatabaseLocates) {
  // An empty service address switches locating to the local database.
  settings_.writeString("Settings", "site_service", "");
  if (!OfflineLocator().hasDatabase()) GTEST_SKIP() << "no country database installed (scripts/install-deps.sh)";
  geolocation_.GeolocateAddress("8.8.8.8");
  EXPECT_TRUE(server_.requests().isEmpty());
  EXPECT_TRUE(geolocation_.locateText().startsWith(
      "<b>IP address:</b><ind x=\"70\">8.8.8.8<br><b>Country:</b><ind x=\"70\">United States<br><small>"))
      << geolocation_.locateText().toStdString();
  EXPECT_TRUE(geolocation_.moreInfoText().contains("https://ipinfo.io/8.8.8.8"));
  EXPECT_FALSE(geolocation_.flag().isNull());

  // A private address has no country, so the text says unknown and no flag is set.
  geolocation_.GeolocateAddress("10.0.0.1");
  EXPECT_TRUE(geolocation_.locateText().contains("unknown")) << geolocation_.locateText().toStdString();
  EXPECT_TRUE(geolocation_.flag().isNull());
}

TEST_F(GeolocationTest, WithoutAServiceOrADatabaseItSaysSo) {
  settings_.writeString("Settings", "site_service", "");
  // Given an empty folder list, the locator has no database, so neither source can answer.
  Geolocation bare(Geolocation::Bindings{settings_, shell_, prompts_, [](const QString&) {}},
                   OfflineLocator(QStringList{}));
  bare.GeolocateAddress("8.8.8.8");
  EXPECT_EQ(bare.locateText(), "No IP locator service is set and no country database is installed.");
}

}  // namespace
}  // namespace zorva
