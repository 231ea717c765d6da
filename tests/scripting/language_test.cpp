// Each program in programs/ runs in the engine and must print what the Free Pascal
// compiler's build of the same program printed (the .expected file beside it, made by
// programs/make_expected.sh with fpc -Mdelphi).
#include "scripting/script_engine.h"
#include "script_runner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zorva::scripting {
namespace {

QString readText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

class FpcProgramTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FpcProgramTest, PrintsWhatFreePascalPrints) {
  const QString base = QString(ZORVA_SCRIPT_PROGRAMS) + "/" + GetParam();
  const QString source = readText(base + ".pas");
  ASSERT_FALSE(source.isEmpty()) << "missing " << base.toStdString() << ".pas";
  QFile expectedFile(base + ".expected");
  ASSERT_TRUE(expectedFile.exists()) << "missing " << base.toStdString() << ".expected";
  QStringList expected = readText(base + ".expected").split('\n');
  if (!expected.isEmpty() && expected.last().isEmpty()) expected.removeLast();

  testing::ScriptOutcome out = testing::runScript(source);
  ASSERT_TRUE(out.compiled) << out.compileError.line << ":" << out.compileError.column << ": "
                            << out.compileError.message.toStdString();
  EXPECT_TRUE(out.ran) << out.runError.logLine().toStdString();
  const qsizetype n = std::max(expected.size(), out.lines.size());
  for (qsizetype k = 0; k < n; ++k) {
    EXPECT_EQ(k < expected.size() ? expected[k].toStdString() : std::string("<none>"),
              k < out.lines.size() ? out.lines[k].toStdString() : std::string("<none>"))
        << "line " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, FpcProgramTest,
                         ::testing::Values("basics", "strings", "control", "structured", "exceptions",
                                           "case_strings", "stringlist", "conversions",
                                           "routines", "misc"));

}  // namespace
}  // namespace zorva::scripting
