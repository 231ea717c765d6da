// The machine's own country database (Debian's geoip-database, or a GeoIP2
// country database when one is installed) on addresses it knows.
#include "web/offline_locator.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace zorva {
namespace {

class OfflineLocatorTest : public ::testing::Test {
 protected:
  // Skips every test in this fixture when no database is found.
  void SetUp() override {
    if (!locator_.hasDatabase()) GTEST_SKIP() << "no country database installed (scripts/install-deps.sh)";
  }
  OfflineLocator locator_;
};

TEST_F(OfflineLocatorTest, KnownAddressesLieInTheirCountries) {
  struct Case {
    const char* address;
    const char* code;
    const char* name;
  } cases[] = {
      {"8.8.8.8", "US", "United States"},
      {"193.99.144.80", "DE", "Germany"},  // heise.de
      {"133.11.0.1", "JP", "Japan"},       // the University of Tokyo
  };
  for (const Case& c : cases) {
    const std::optional<OfflineLocation> found = locator_.locate(QString::fromLatin1(c.address));
    ASSERT_TRUE(found) << c.address;
    EXPECT_EQ(found->code, QString::fromLatin1(c.code)) << c.address;
    EXPECT_EQ(found->name, QString::fromLatin1(c.name)) << c.address;
    // Each answer carries the date of its database in the form YYYY-MM-DD.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$").match(found->databaseDate).hasMatch())
        << found->databaseDate.toStdString();
  }
}

TEST_F(OfflineLocatorTest, PrivateAndMalformedAddressesAreNotPlaced) {
  // Private ranges, four empty parts, words and an empty string all give no location.
  for (const char* address : {"10.0.0.1", "192.168.1.1", "...", "not.an.ip.address", ""})
    EXPECT_FALSE(locator_.locate(QString::fromLatin1(address))) << address;
}

TEST(OfflineLocator, FlagPicturesComeFromTheInstalledFlagSet) {
  const QString germany = OfflineLocator::flagFile("DE");
  // Skipped on machines without the flag set.
  if (germany.isEmpty()) GTEST_SKIP() << "famfamfam-flag-png is not installed";
  EXPECT_TRUE(germany.endsWith("/de.png"));
  // An unknown code gives an empty path.
  EXPECT_TRUE(OfflineLocator::flagFile("XQ").isEmpty());
}

TEST(OfflineLocator, NoFolderMeansNoDatabase) {
  // A locator given only a folder that does not exist finds no database and places nothing.
  const OfflineLocator none(QStringList{"/nonexistent/geoip"});
  EXPECT_FALSE(none.hasDatabase());
  EXPECT_FALSE(none.locate("8.8.8.8"));
}

}  // namespace
}  // namespace zorva
