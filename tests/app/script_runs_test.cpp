/*
 * Checks how a script engine error becomes the one-line text shown for a run, how that text is
 * parsed back into a line and column, and how ScriptRuns keeps a bounded history of runs.
 * ScriptErrorLine and ScriptErrorPlace are tested as a round trip, so each formatted error must
 * parse back to the place it names. ScriptRuns is fed through begin, append and compileFailed, and
 * a QSignalSpy counts its changed signal.
 */
#include "app/script_runs.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "scripting/script_engine.h"

namespace zorva {
namespace {

TEST(ScriptErrorLineTest, NamesThePlaceWhenTheEngineKnowsIt) {
  struct Case {
    scripting::ScriptRunError error;
    const char* line;
    std::optional<ScriptPlace> place;
  };
  // Column 0 is printed as column 1. A line of 0 leaves off the bracketed place, so
  // ScriptErrorPlace then finds nothing.
  const Case cases[] = {
      {{QStringLiteral("Division by zero"), 0, 2, 4, 3},
       "Division by zero at 0.2 (line 4, column 3)",
       ScriptPlace{4, 3}},
      {{QStringLiteral("Exception: boom"), 3, 17, 120, 41},
       "Exception: boom at 3.17 (line 120, column 41)",
       ScriptPlace{120, 41}},
      // A place without a column still opens the line.
      {{QStringLiteral("Out of memory"), 0, 1, 2, 0}, "Out of memory at 0.1 (line 2, column 1)", ScriptPlace{2, 1}},
      // Without a line the error line is the plain one.
      {{QStringLiteral("Script stopped"), 0, 0, 0, 0}, "Script stopped at 0.0", std::nullopt},
  };
  for (const Case& c : cases) {
    const QString line = ScriptErrorLine(c.error);
    EXPECT_EQ(line, QString::fromUtf8(c.line));
    EXPECT_EQ(ScriptErrorPlace(line), c.place) << c.line;
  }
}

TEST(ScriptErrorLineTest, OtherLinesNameNoPlace) {
  for (const char* line : {"Compiling", "Compiling failed", "Compiled succesfully", "Succesfully executed",
                           // The engine's text may quote a place; without the position it is not an error line.
                           "Exception: see (line 3, column 4)", "Exception: x at 0.1 (line 0, column 4)",
                           "Exception: x at 0.1 (line 3, column 4) and more", ""}) {
    EXPECT_EQ(ScriptErrorPlace(QString::fromUtf8(line)), std::nullopt) << line;
  }
}

TEST(ScriptRunsTest, KeepsTheLastRunsWithTheirLines) {
  ScriptRuns runs;
  QSignalSpy changed(&runs, &ScriptRuns::changed);
  const QDateTime start(QDate(2026, 5, 1), QTime(10, 0));
  for (int i = 0; i < ScriptRuns::kKept + 3; ++i) {
    runs.begin(QStringLiteral("/s/%1.zvs").arg(i), start.addSecs(i));
    runs.append(QStringLiteral("Compiling"));
    runs.append(QStringLiteral("line of %1").arg(i));
  }
  ASSERT_EQ(runs.runs().size(), std::size_t{ScriptRuns::kKept});
  EXPECT_EQ(runs.runs().front().file, QStringLiteral("/s/3.zvs"));
  EXPECT_EQ(runs.runs().back().file, QStringLiteral("/s/22.zvs"));
  EXPECT_EQ(runs.runs().back().started, start.addSecs(22));
  EXPECT_EQ(runs.runs().back().lines, (QStringList{QStringLiteral("Compiling"), QStringLiteral("line of 22")}));
  // With kKept+3 runs whose last file is /s/22.zvs, kKept is 20, so runs 0 to 2 were dropped. Each
  // loop emits changed three times: once for begin and once per append.
  EXPECT_EQ(changed.count(), 3 * (ScriptRuns::kKept + 3));

  runs.compileFailed(QStringLiteral("Unknown identifier 'x'"), ScriptPlace{5, 0});
  EXPECT_EQ(runs.runs().back().compilerMessage, QStringLiteral("Unknown identifier 'x'"));
  // The column 0 passed in is stored as 1, as in the error lines. Only the newest run receives the
  // compile failure.
  EXPECT_EQ(runs.runs().back().compilePlace, (ScriptPlace{5, 1}));
  EXPECT_FALSE(runs.runs()[ScriptRuns::kKept - 2].compilePlace.has_value());
}

}  // namespace
}  // namespace zorva
