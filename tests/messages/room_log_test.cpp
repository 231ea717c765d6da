/*
 * Tests RoomLog, which appends timestamped UTF-8 lines to one file per room and day, laid out
 * under a logs folder as room/year/month/room-year-month-day.txt. The fixture injects the clock
 * and the error sink through the constructor lambdas, so each test sets now before writing and
 * reads reported failures from errors. The tests cover the line format, the split at midnight,
 * recreating deleted files, sanitising hostile room names, the default folder for an empty
 * argument, and how file and folder failures are reported.
 */
#include "messages/room_log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "settings/data_folders.h"

namespace zorva {
namespace {

class RoomLogTest : public ::testing::Test {
 protected:
  // The lambdas capture this, so changing now between calls moves later lines to another day's
  // file, and errors collects every message the log reports.
  RoomLogTest() : log([this] { return now; }, [this](const QString& message) { errors.append(message); }) {}

  // Returns the marker <missing> instead of empty bytes when the file cannot be opened, so an
  // absent file never compares equal to an expected log.
  QByteArray read(const QString& relative) const {
    QFile f(logs.path() + u'/' + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // Builds the exact bytes expected for one line at the current fake time: the bracketed text from
  // timeText, a blank, the text and CRLF, all encoded as UTF-8.
  QByteArray line(const QString& text) const {
    return (u'[' + RoomLog::timeText(now.time()) + QStringLiteral("] ") + text + QStringLiteral("\r\n")).toUtf8();
  }

  QTemporaryDir logs;
  // The default day gives the path Lounge/2011/3/Lounge-2011-3-7.txt used throughout; month and
  // day are not zero-padded.
  QDateTime now{QDate(2011, 3, 7), QTime(14, 5, 9)};
  QStringList errors;
  RoomLog log;
};

TEST_F(RoomLogTest, WritesOneUtf8LinePerCallIntoTheRoomsFileOfTheDay) {
  // An empty nickname writes the text alone, while a nickname is written as "nick : text", as the
  // second expected line shows.
  log.WriteRoomLog(logs.path(), QStringLiteral("Lounge"), QString(), QStringLiteral("Connected to room \"Lounge\"."));
  const QByteArray first = line(QStringLiteral("Connected to room \"Lounge\"."));
  log.WriteRoomLog(logs.path(), QStringLiteral("Lounge"), QStringLiteral("bob"),
                   QString::fromUtf16(u"gr\u00fc\u00df dich \u263a"));
  const QByteArray second = line(QStringLiteral("bob : ") + QString::fromUtf16(u"gr\u00fc\u00df dich \u263a"));
  EXPECT_EQ(read(QStringLiteral("Lounge/2011/3/Lounge-2011-3-7.txt")), first + second);
  EXPECT_TRUE(second.contains("gr\xc3\xbc\xc3\x9f dich \xe2\x98\xba\r\n"));  // encoded once, no BOM
  EXPECT_FALSE(first.startsWith("\xef\xbb\xbf"));
  // The room, year and month folders did not exist in the fresh temporary folder, yet creating
  // them reported no error.
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RoomLogTest, TimeUsesTheLongTimeFormatWithoutAZone) {
  const QString text = RoomLog::timeText(QTime(14, 5, 9));
  // Only the zero-padded minute and second are checked, since the hour part and separators follow
  // the locale; the text must also not end in a blank.
  EXPECT_TRUE(text.contains(QStringLiteral("05")) && text.contains(QStringLiteral("09"))) << text.toStdString();
  EXPECT_FALSE(text.endsWith(u' '));
}

struct DayChange {
  QDateTime before;
  QDateTime after;
  const char* firstFile;
  const char* secondFile;
};

// Lets gtest print a failing parameter by its second file path.
void PrintTo(const DayChange& c, std::ostream* os) { *os << c.secondFile; }

class RoomLogDayTest : public RoomLogTest, public ::testing::WithParamInterface<DayChange> {};

// The same RoomLog object writes both lines, so the day is worked out on each call rather than
// kept from the first write.
TEST_P(RoomLogDayTest, LinesAcrossMidnightGoToTwoFiles) {
  now = GetParam().before;
  log.WriteRoomLog(logs.path(), QStringLiteral("Lounge"), QString(), QStringLiteral("before"));
  const QByteArray before = line(QStringLiteral("before"));
  now = GetParam().after;
  log.WriteRoomLog(logs.path(), QStringLiteral("Lounge"), QString(), QStringLiteral("after"));
  EXPECT_EQ(read(QString::fromLatin1(GetParam().firstFile)), before);
  EXPECT_EQ(read(QString::fromLatin1(GetParam().secondFile)), line(QStringLiteral("after")));
}

// The cases cross a day, a month end and a year end; the case at 00:00:01 shows that any time
// after midnight belongs to the new day.
INSTANTIATE_TEST_SUITE_P(
    Midnight, RoomLogDayTest,
    ::testing::Values(
        DayChange{QDateTime(QDate(2011, 3, 7), QTime(23, 59, 59)), QDateTime(QDate(2011, 3, 8), QTime(0, 0, 0)),
                  "Lounge/2011/3/Lounge-2011-3-7.txt", "Lounge/2011/3/Lounge-2011-3-8.txt"},
        DayChange{QDateTime(QDate(2011, 3, 31), QTime(23, 59, 59)), QDateTime(QDate(2011, 4, 1), QTime(0, 0, 1)),
                  "Lounge/2011/3/Lounge-2011-3-31.txt", "Lounge/2011/4/Lounge-2011-4-1.txt"},
        DayChange{QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(2012, 1, 1), QTime(0, 0, 0)),
                  "Lounge/2011/12/Lounge-2011-12-31.txt", "Lounge/2012/1/Lounge-2012-1-1.txt"}));

TEST_F(RoomLogTest, AFileDeletedMeanwhileIsCreatedAgain) {
  log.WriteRoomLog(logs.path(), QStringLiteral("Lounge"), QString(), QStringLiteral("one"));
  // Removing the whole temporary folder also removes the room, year and month folders, so the
  // second write has to create the full tree again.
  ASSERT_TRUE(QDir(logs.path()).removeRecursively());
  log.WriteRoomLog(logs.path(), QStringLiteral("Lounge"), QString(), QStringLiteral("two"));
  // The recreated file holds only the second line.
  EXPECT_EQ(read(QStringLiteral("Lounge/2011/3/Lounge-2011-3-7.txt")), line(QStringLiteral("two")));
  EXPECT_TRUE(errors.isEmpty());
}

class HostileRoomNameTest : public RoomLogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileRoomNameTest, StaysInsideTheLogsFolder) {
  QTemporaryDir outer;
  // The logs folder sits two levels below a fresh outer folder, so a name that climbs one or two
  // levels would land in outer/logs or outer and fail the checks below.
  const QString logDir = outer.path() + QStringLiteral("/logs/inner");
  const QString room = QString::fromLatin1(GetParam());
  log.WriteRoomLog(logDir, room, QString(), QStringLiteral("x"));
  // Both paths are computed from the same room and date as the write, so they name where the line
  // should have gone.
  const QString path = RoomLog::filePathFor(logDir, room, now.date());
  const QString folder = RoomLog::folderFor(logDir, room, now.date());
  ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
  // Canonical paths resolve any '..' and links, so a prefix match on the logs folder plus '/'
  // shows the file lies inside it.
  EXPECT_TRUE(QFileInfo(path).canonicalFilePath().startsWith(QDir(logDir).canonicalPath() + u'/'));
  // The room gets exactly one folder level of its own below the logs folder.
  EXPECT_EQ(QDir(logDir).relativeFilePath(folder).count(u'/'), 2) << folder.toStdString();
  // Nothing was written beside the logs folder.
  EXPECT_EQ(QDir(outer.path() + QStringLiteral("/logs")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("inner")});
  EXPECT_TRUE(errors.isEmpty());
}

// The names cover parent steps, both kinds of separator, an absolute path, reserved device names,
// characters forbidden on some file systems, a tab, trailing dots, and the empty and dot names.
INSTANTIATE_TEST_SUITE_P(Names, HostileRoomNameTest,
                         ::testing::Values("../x", "a/b", "con:", "..", ".", "", "../../etc", "a\\b", "/abs",
                                           "x/../../y", "what?*<>|\"", "con", "tab\there", "dots..."));

TEST(RoomLogNames, SafeNamesKeepOrdinaryRoomNamesUnchanged) {
  EXPECT_EQ(RoomLog::safeRoomName(QStringLiteral("Lounge")), QStringLiteral("Lounge"));
  // A slash becomes an underscore, while blanks and '&' are kept.
  EXPECT_EQ(RoomLog::safeRoomName(QStringLiteral("Chill & Talk 24/7")), QStringLiteral("Chill & Talk 24_7"));
  EXPECT_EQ(RoomLog::safeRoomName(QStringLiteral("con:")), QStringLiteral("con_"));
  // The second dot of '..' becomes an underscore, so the name no longer means the parent folder.
  EXPECT_EQ(RoomLog::safeRoomName(QStringLiteral("..")), QStringLiteral("._"));
}

TEST_F(RoomLogTest, EmptyLogFolderMeansTheDefaultLogsFolder) {
  log.WriteRoomLog(QString(), QStringLiteral("Lounge"), QString(), QStringLiteral("x"));
  // With an empty folder argument, the file lands under logsFolder() from the data folders,
  // outside the temporary folder.
  EXPECT_TRUE(QFileInfo::exists(logsFolder() + QStringLiteral("/Lounge/2011/3/Lounge-2011-3-7.txt")));
}

TEST_F(RoomLogTest, AFileThatCannotBeWrittenIsReportedAndTheNextLineTriesAgain) {
  const QString path = RoomLog::filePathFor(logs.path(), QStringLiteral("Lounge"), now.date());
  // mkpath on the full file path creates a directory with the file's name, so opening that path
  // for writing fails.
  ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file should be
  log.WriteRoomLog(logs.path(), QStringLiteral("Lounge"), QString(), QStringLiteral("lost"));
  ASSERT_EQ(errors.size(), 1);
  // Exactly one error is reported, and it names the path that could not be written.
  EXPECT_TRUE(errors.first().contains(path));
  ASSERT_TRUE(QDir().rmdir(path));
  log.WriteRoomLog(logs.path(), QStringLiteral("Lounge"), QString(), QStringLiteral("kept"));
  // Only "kept" is in the file, so the failed line was dropped rather than buffered and written
  // later.
  EXPECT_EQ(read(QStringLiteral("Lounge/2011/3/Lounge-2011-3-7.txt")), line(QStringLiteral("kept")));
  // The successful retry adds no further error.
  EXPECT_EQ(errors.size(), 1);
}

TEST_F(RoomLogTest, AFolderThatCannotBeCreatedDropsTheLineSilently) {
  QFile blocker(logs.path() + QStringLiteral("/file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The log folder given is a regular file, so no subfolder can be created below it.
  log.WriteRoomLog(blocker.fileName(), QStringLiteral("Lounge"), QString(), QStringLiteral("x"));
  EXPECT_TRUE(errors.isEmpty());
  // No error message is produced, and the blocking file stays empty.
  EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 0);
}

}  // namespace
}  // namespace zorva
