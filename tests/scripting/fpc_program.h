/*
 * Runs a Pascal program from the programs directory through runScript and checks its printed lines
 * against the stored .expected file. readProgramText gives an empty string when a file cannot be
 * opened. expectFreePascalOutput reads both files, runs the source, then compares the output line
 * by line.
 */
#pragma once
// Runs programs/<name>.pas in the engine and compares what it prints with the Free Pascal
// build's output kept beside it (<name>.expected, made by programs/make_expected.sh).
#include "run_script.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zorva::scripting::testing {

inline QString readProgramText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

inline void expectFreePascalOutput(const QString& name, ScriptEngine* engine = nullptr) {
  const QString base = QString(ZORVA_SCRIPT_PROGRAMS) + "/" + name;
  const QString source = readProgramText(base + ".pas");
  ASSERT_FALSE(source.isEmpty()) << "missing " << base.toStdString() << ".pas";
  ASSERT_TRUE(QFile::exists(base + ".expected")) << "missing " << base.toStdString() << ".expected";
  QStringList expected = readProgramText(base + ".expected").split('\n');
  // A final newline leaves an empty last element after split; dropping it keeps the count equal to
  // out.lines.
  if (!expected.isEmpty() && expected.last().isEmpty()) expected.removeLast();

  ScriptOutcome out = runScript(source, engine);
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

}  // namespace zorva::scripting::testing
