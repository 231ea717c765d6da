// The marker that names a plug-in file while it is loaded, and what the
// next start makes of a marker left behind.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "plugins/plugin_safe_start.h"

namespace zorva {
namespace {

class SafeStart : public ::testing::Test {
 protected:
  QString marker() const { return dir_.filePath(QStringLiteral("settings/loading.marker")); }
  PluginSafeStart make() const {
    return PluginSafeStart(marker(), dir_.filePath(QStringLiteral("settings/skipped.txt")));
  }
  QTemporaryDir dir_;
};

TEST_F(SafeStart, ALoadThatEndsLeavesNothingBehind) {
  PluginSafeStart safe = make();
  safe.loading(QStringLiteral("/p/a.zvp"));
  EXPECT_TRUE(QFile::exists(marker()));
  safe.loadEnded();
  EXPECT_FALSE(QFile::exists(marker()));
  EXPECT_TRUE(make().recover().isEmpty());
  EXPECT_TRUE(make().skippedFiles().isEmpty());
}

TEST_F(SafeStart, ALoadCutShortSkipsThatFileUntilItIsEnabledAgain) {
  make().loading(QStringLiteral("/p/a b.zvp"));  // and the program ends here
  PluginSafeStart next = make();
  EXPECT_EQ(next.recover(), QStringLiteral("/p/a b.zvp"));
  EXPECT_FALSE(QFile::exists(marker()));
  EXPECT_TRUE(next.isSkipped(QStringLiteral("/p/a b.zvp")));
  EXPECT_FALSE(next.isSkipped(QStringLiteral("/p/c.zvp")));
  // Only once: the start after that has nothing to recover.
  EXPECT_TRUE(make().recover().isEmpty());

  make().loading(QStringLiteral("/p/c.zvp"));
  EXPECT_EQ(make().recover(), QStringLiteral("/p/c.zvp"));
  EXPECT_EQ(make().skippedFiles(), (QStringList{"/p/a b.zvp", "/p/c.zvp"}));
  make().enableAgain(QStringLiteral("/p/a b.zvp"));
  EXPECT_EQ(make().skippedFiles(), QStringList{"/p/c.zvp"});
  make().enableAgain(QStringLiteral("/p/c.zvp"));
  EXPECT_TRUE(make().skippedFiles().isEmpty());
}

}  // namespace
}  // namespace zorva
