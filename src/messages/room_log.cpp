/*
 * Writes room log lines to one file per room and day. The path helpers turn the room name into a
 * single safe name part and build the dated folder and file path. formatLine builds the text, and
 * WriteRoomLog ties these together with the clock, the folder cache and the error handler. The
 * only state kept between calls is the last folder made.
 */
#include "messages/room_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "messages/system_time_format.h"
#include "settings/data_folders.h"

namespace zorva {

RoomLog::RoomLog(Clock clock, ErrorHandler onError) : clock_(std::move(clock)), onError_(std::move(onError)) {}

QString RoomLog::safeRoomName(const QString& roomName) {
  static const QString kForbidden = QStringLiteral("<>:\"/\\|?*");
  QString safe = roomName;
  for (QChar& c : safe) {
    // Control characters and the forbidden set become "_" one for one, so the length never
    // changes.
    if (c.unicode() < 32 || kForbidden.contains(c)) c = u'_';
  }
  // "." and ".." name the folder itself and its parent; trailing dots and
  // blanks are dropped by some file systems, which could merge names.
  while (!safe.isEmpty() && (safe.endsWith(u'.') || safe.endsWith(u' '))) safe[safe.size() - 1] = u'_';
  // The loops above never shorten the name, and ".." has already become "__", so only an empty
  // room name reaches this.
  if (safe.isEmpty()) safe = QStringLiteral("_");
  // Device names that some systems reserve in every folder.
  static const QStringList kReserved = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL")};
  // Only the part before the first dot is checked: "con.log" gives "CON" and becomes "_con.log",
  // and "Lpt3" becomes "_Lpt3".
  const QString upper = safe.section(u'.', 0, 0).toUpper();
  const bool numberedDevice = upper.size() == 4 &&
                              (upper.startsWith(QStringLiteral("COM")) || upper.startsWith(QStringLiteral("LPT"))) &&
                              upper[3] >= u'1' && upper[3] <= u'9';
  if (kReserved.contains(upper) || numberedDevice) safe.prepend(u'_');
  return safe;
}

QString RoomLog::folderFor(const QString& logDir, const QString& roomName, const QDate& date) {
  const QString base = logDir.isEmpty() ? logsFolder() : logDir;
  return QDir::cleanPath(base + u'/' + safeRoomName(roomName) + u'/' + QString::number(date.year()) + u'/' +
                         QString::number(date.month()));
}

QString RoomLog::filePathFor(const QString& logDir, const QString& roomName, const QDate& date) {
  // Numbers are unpadded: the seventh day of the third month ends the name in "-<year>-3-7.txt".
  return folderFor(logDir, roomName, date) + u'/' + safeRoomName(roomName) + u'-' + QString::number(date.year()) +
         u'-' + QString::number(date.month()) + u'-' + QString::number(date.day()) + QStringLiteral(".txt");
}

QString RoomLog::timeText(const QTime& time) {
  // The format is read once, on first use, from the system locale. The fallback covers a long
  // format that became empty when its time-zone letters were dropped.
  static const QString format = [] {
    const QString system = longTimeFormat(QLocale::system());
    return system.isEmpty() ? QStringLiteral("HH:mm:ss") : system;
  }();
  return QLocale::system().toString(time, format);
}

QString RoomLog::formatLine(const QTime& time, const QString& nickname, const QString& text) {
  QString line = u'[' + timeText(time) + QStringLiteral("] ");
  // An empty nickname gives "[time] text" with no separator.
  if (!nickname.isEmpty()) line += nickname + QStringLiteral(" : ");
  return line + text + QStringLiteral("\r\n");
}

void RoomLog::WriteRoomLog(const QString& logDir, const QString& roomName, const QString& nickname,
                           const QString& text) {
  const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
  const QDate date = now.date();
  // The day's folder is made once and kept until the room, the day or the
  // logs folder changes; should it vanish meanwhile, it is made again below.
  const QString folder = folderFor(logDir, roomName, date);
  if (folder != madeFolder_) {
    // A folder that cannot be made drops the line silently, without calling the error handler.
    if (!QDir().mkpath(folder)) return;
    madeFolder_ = folder;
  }
  const QString path = filePathFor(logDir, roomName, date);
  QFile file(path);
  const QByteArray bytes = formatLine(now.time(), nickname, text).toUtf8();
  bool opened = file.open(QIODevice::WriteOnly | QIODevice::Append);
  // Only a failed open whose folder has vanished is retried, once, after the folder is made again.
  if (!opened && !QFileInfo::exists(folder)) {
    if (!QDir().mkpath(folder)) return;
    opened = file.open(QIODevice::WriteOnly | QIODevice::Append);
  }
  // A short write or a failed flush is reported like a failed open; the file closes when it goes
  // out of scope.
  if (!opened || file.write(bytes) != bytes.size() || !file.flush()) {
    if (onError_)
      onError_(QStringLiteral("Could not write the room log file \"%1\": %2").arg(path, file.errorString()));
  }
}

}  // namespace zorva
