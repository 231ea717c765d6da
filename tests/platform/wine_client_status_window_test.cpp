#include "platform/linux/wine_client_status_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zorva::platform {
namespace {

using Missing = ClientStatusWindow::Missing;

// Sets PATH for the life of the object.
class PathOverride {
 public:
  explicit PathOverride(const QByteArray& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path); }
  ~PathOverride() { qputenv("PATH", saved_); }

 private:
  QByteArray saved_;
};

// What find() reports missing before it would start anything: with no Wine
// prefix nothing is needed; otherwise Wine on the PATH, then the relay file.
// The "wine" here is a stand-in that is never run, since the relay is missing
// whenever it is found.
TEST(WineClientStatusWindow, SaysWhatIsMissingToReachTheClient) {
  QTemporaryDir dir;
  const QString bin = dir.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  QFile wine(bin + QStringLiteral("/wine"));
  ASSERT_TRUE(wine.open(QIODevice::WriteOnly));
  wine.write("#!/bin/sh\nexit 1\n");
  wine.close();
  wine.setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
  const QString noRelay = dir.filePath(QStringLiteral("zorva-client-status.exe"));

  const struct {
    const char* name;
    QString prefix;
    QString path;
    Missing missing;
  } cases[] = {
      {"no prefix", QString(), QString(), Missing::Nothing},
      {"no Wine", dir.path(), dir.filePath(QStringLiteral("empty")), Missing::Wine},
      {"no relay", dir.path(), bin, Missing::Helper},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PathOverride path(c.path.toLocal8Bit());
    WineClientStatusWindow window(noRelay, [&c] { return c.prefix; });
    EXPECT_FALSE(window.find());
    EXPECT_EQ(window.missing(), c.missing);
  }
}

// Once what was missing is there, or the client is no longer under Wine, the
// window stops reporting it.
TEST(WineClientStatusWindow, ForgetsWhatWasMissingWhenItIsNoLongerNeeded) {
  QTemporaryDir dir;
  QString prefix = dir.path();
  PathOverride path(dir.filePath(QStringLiteral("empty")).toLocal8Bit());
  WineClientStatusWindow window(dir.filePath(QStringLiteral("relay.exe")), [&prefix] { return prefix; });
  window.find();
  ASSERT_EQ(window.missing(), Missing::Wine);
  prefix.clear();
  window.find();
  EXPECT_EQ(window.missing(), Missing::Nothing);
}

}  // namespace
}  // namespace zorva::platform
