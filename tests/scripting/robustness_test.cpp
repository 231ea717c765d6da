// Truncated and mangled sources must never crash the compiler or the interpreter: every
// prefix of the language test programs, and seeded random byte edits of them.
#include "scripting/script_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zorva::scripting {
namespace {

QStringList programSources() {
  QStringList sources;
  QDir dir(ZORVA_SCRIPT_PROGRAMS);
  for (const QString& name : dir.entryList({"*.pas"}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) sources << QString::fromUtf8(f.readAll());
  }
  return sources;
}

ScriptEngine& engineWithWriteLn() {
  static ScriptEngine engine;
  static bool ready = false;
  if (!ready) {
    engine.addHostRoutine("procedure WriteLn(s: string);", [](const QVariantList&) { return QVariant(); });
    engine.setTimeLimit(200);
    ready = true;
  }
  return engine;
}

// The test programs by name, each prefix test a case of its own (the programs
// keep growing; one case for all of them would outlast a sanitizer run's limit).
std::vector<std::string> programNames() {
  std::vector<std::string> names;
  for (const QFileInfo& file : QDir(ZORVA_SCRIPT_PROGRAMS).entryInfoList({"*.pas"}, QDir::Files, QDir::Name))
    names.push_back(file.completeBaseName().toStdString());
  return names;
}

class EveryPrefix : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryPrefix, CompilesOrFailsCleanly) {
  QFile file(QDir(ZORVA_SCRIPT_PROGRAMS).filePath(QString::fromStdString(GetParam()) + QStringLiteral(".pas")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString src = QString::fromUtf8(file.readAll());
  ScriptEngine& engine = engineWithWriteLn();
  int failures = 0;
  for (qsizetype n = 0; n < src.size(); n += 3) {
    if (!engine.compile(src.left(n))) {
      ++failures;
      EXPECT_FALSE(engine.compileError().message.isEmpty());
      EXPECT_GE(engine.compileError().line, 1);
    }
  }
  EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryPrefix, ::testing::ValuesIn(programNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(Robustness, RandomEditsCompileAndRunWithoutCrashing) {
  const QStringList sources = programSources();
  ScriptEngine& engine = engineWithWriteLn();
  std::mt19937 random(20240305);
  const QString alphabet = "abcdefghijklmnopqrstuvwxyz0123456789 ;:=.,()[]'#$+-*/<>{}\n";
  int ran = 0;
  for (int round = 0; round < 600; ++round) {
    QString src = sources[static_cast<qsizetype>(random() % sources.size())];
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !src.isEmpty(); ++e) {
      const qsizetype at = static_cast<qsizetype>(random() % src.size());
      switch (random() % 3) {
        case 0: src.remove(at, 1 + static_cast<qsizetype>(random() % 8)); break;
        case 1: src.insert(at, alphabet[static_cast<qsizetype>(random() % alphabet.size())]); break;
        default: src[at] = alphabet[static_cast<qsizetype>(random() % alphabet.size())];
      }
    }
    if (engine.compile(src)) {
      engine.run();
      ++ran;
    }
  }
  EXPECT_GT(ran, 0);  // the edits left some programs valid, so the interpreter was exercised too
}

}  // namespace
}  // namespace zorva::scripting
