// The start-up registration on Linux: a desktop entry in the autostart folder
// of the configuration folder, valid for desktop-file-validate, that starts
// the running program file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#include "platform/linux/xdg_autostart_entry.h"

namespace zorva::platform {
namespace {

// desktop-file-validate's complaints about a file (empty when it is valid),
// or nothing when the tool is not installed.
std::optional<QString> validate(const QString& file) {
  if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) return std::nullopt;
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(QStringLiteral("desktop-file-validate"), {file});
  tool.waitForFinished(10000);
  const QString output = QString::fromUtf8(tool.readAll()).trimmed();
  return tool.exitCode() == 0 && output.isEmpty()
             ? QString()
             : output + QStringLiteral(" (exit ") + QString::number(tool.exitCode()) + u')';
}

TEST(XdgAutostartEntry, WrittenWhenOnAndRemovedWhenOff) {
  const QString file = XdgAutostartEntry::entryFile();
  EXPECT_EQ(file, qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/zorva.desktop"));
  XdgAutostartEntry entry;
  entry.setRegistered(true);
  ASSERT_TRUE(QFileInfo::exists(file));
  QFile text(file);
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const QString contents = QString::fromUtf8(text.readAll());
  EXPECT_TRUE(contents.startsWith(QStringLiteral("[Desktop Entry]\n")));
  EXPECT_TRUE(contents.contains(QStringLiteral("\nExec=\"") + QCoreApplication::applicationFilePath() + u'"'));
  if (const auto complaints = validate(file)) {
    EXPECT_EQ(*complaints, QString());
  }

  entry.setRegistered(true);  // again: still one valid entry
  EXPECT_TRUE(QFileInfo::exists(file));
  entry.setRegistered(false);
  EXPECT_FALSE(QFileInfo::exists(file));
  entry.setRegistered(false);  // nothing to remove: nothing happens
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(XdgAutostartEntry, ProgramPathsWithReservedCharactersAreQuoted) {
  const QByteArray text = XdgAutostartEntry::entryText(QStringLiteral("/opt/my \"best\" $app/100%/back\\slash/zorva"));
  EXPECT_TRUE(text.contains("\nExec=\"/opt/my \\\\\"best\\\\\" \\\\$app/100%%/back\\\\\\\\slash/zorva\"\n"))
      << text.data();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("quoted.desktop"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(text);
  out.close();
  if (const auto complaints = validate(file)) {
    EXPECT_EQ(*complaints, QString());
  }
}

}  // namespace
}  // namespace zorva::platform
