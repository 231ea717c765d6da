// Reading a DWORD value from a Wine prefix's user.reg. fixtures/wine_user.reg
// is a file Wine 8.0 wrote itself (`wine reg add` in a fresh prefix, then
// trimmed to its header and the keys below); the other fixtures are written
// in its format by hand.
#include "settings/wine_registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace zorva {
namespace {

QString fixture(const char* name) { return QStringLiteral(SETTINGS_FIXTURES "/") + QString::fromUtf8(name); }

using Status = WineDword::Status;

TEST(WineRegistry, ReadsOneDwordValueOfOneKey) {
  struct Case {
    const char* file;
    const char* key;
    const char* name;
    Status status;
    quint32 value;
  } cases[] = {
      {"wine_user.reg", "Software\\Camfrog", "CurrentCommPort", Status::Found, 8080},
      // Registry names ignore letter case.
      {"wine_user.reg", "SOFTWARE\\camfrog", "currentcommport", Status::Found, 8080},
      // Names that Wine writes with escapes.
      {"wine_user.reg", "Software\\Camfrog [x] \"q\" ", "Odd \"name\" \\ x", Status::Found, 3790},
      {"wine_user.reg", "Software\\Zorva Tests\\Größe", "CurrentCommPort", Status::Found, 4242},
      {"wine_user.reg", "Software\\Zorva Tests\\Zero", "CurrentCommPort", Status::Found, 0},
      {"wine_user.reg", "Software\\Zorva Tests\\Big", "CurrentCommPort", Status::Found, 70000},
      // No such key or value, or a value of another type.
      {"wine_user.reg", "Software\\Zorva Tests\\NoPort", "CurrentCommPort", Status::Missing, 0},
      {"wine_user.reg", "Software\\Zorva Tests\\Text", "CurrentCommPort", Status::Missing, 0},
      {"wine_user.reg", "Software", "CurrentCommPort", Status::Missing, 0},
      {"wine_user.reg", "Software\\Nobody", "CurrentCommPort", Status::Missing, 0},
      {"wine_user.reg", "Control Panel\\Desktop\\WindowMetrics", "CaptionFont", Status::Missing, 0},
      {"no_such_file.reg", "Software\\Camfrog", "CurrentCommPort", Status::Missing, 0},
      // A key written twice: a value of the later section replaces the earlier
      // one, and the earlier section's other values stay.
      {"written_twice.reg", "Software\\Camfrog", "CurrentCommPort", Status::Found, 8080},
      {"written_twice.reg", "Software\\Camfrog", "Other", Status::Found, 1},
      // Not Wine's text format.
      {"garbled_header.reg", "Software\\Camfrog", "CurrentCommPort", Status::Malformed, 0},
      {"garbled_section.reg", "Software\\Camfrog", "CurrentCommPort", Status::Malformed, 0},
      {"garbled_dword.reg", "Software\\Camfrog", "CurrentCommPort", Status::Malformed, 0},
      {"garbled_value_name.reg", "Software\\Camfrog", "CurrentCommPort", Status::Malformed, 0},
  };
  for (const Case& c : cases) {
    const WineDword read = readWineDword(fixture(c.file), QString::fromUtf8(c.key), QString::fromUtf8(c.name));
    EXPECT_EQ(read.status, c.status) << c.file << " " << c.key << " " << c.name;
    EXPECT_EQ(read.value, c.value) << c.file << " " << c.key << " " << c.name;
  }
}

TEST(WineRegistry, AFileThatCannotBeOpenedOrIsEmpty) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString directory = folder.filePath(QStringLiteral("user.reg"));
  ASSERT_TRUE(QDir().mkpath(directory));
  EXPECT_EQ(readWineDword(directory, QStringLiteral("Software\\Camfrog"), QStringLiteral("CurrentCommPort")).status,
            Status::Unreadable);
  const QString empty = folder.filePath(QStringLiteral("empty.reg"));
  QFile file(empty);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(readWineDword(empty, QStringLiteral("Software\\Camfrog"), QStringLiteral("CurrentCommPort")).status,
            Status::Malformed);
}

}  // namespace
}  // namespace zorva
