#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace zorva {

// Where the inbound dispatch sends the lines of the room log.
class RoomLogWriter {
 public:
  virtual ~RoomLogWriter() = default;
  // Appends one line to the room's file of the day. The nickname may be empty.
  virtual void WriteRoomLog(const QString& logDir, const QString& roomName, const QString& nickname,
                            const QString& text) = 0;
};

// The room log: one UTF-8 text file per room and day,
//   <logs>/<room>/<year>/<month>/<room>-<year>-<month>-<day>.txt
// with numbers written without leading zeros, and one line per call:
//   "[" + time + "] " + nickname + " : " + text    (a line naming a user)
//   "[" + time + "] " + text                        (any other line)
// ending in CR LF. Every call opens the file for appending, writes and closes
// it again, so a file deleted meanwhile is simply created anew (its folders
// too: they are made once per room and day, and again when they vanished).
class RoomLog : public RoomLogWriter {
 public:
  using Clock = std::function<QDateTime()>;
  using ErrorHandler = std::function<void(const QString& message)>;

  // Without a clock the current local time is used.
  explicit RoomLog(Clock clock = {}, ErrorHandler onError = {});

  // An empty logDir means the default logs folder ("Zorva Data/Logs" in the
  // documents folder). When the folder cannot be created the line is dropped;
  // when the file cannot be opened or written the line is lost and the error
  // handler is told. Neither stops the caller.
  void WriteRoomLog(const QString& logDir, const QString& roomName, const QString& nickname,
                    const QString& text) override;

  void setErrorHandler(ErrorHandler onError) { onError_ = std::move(onError); }

  // The room name as a single folder and file-name part: path separators and
  // characters not allowed in file names become "_", so that no room name
  // leads outside the logs folder (a name made only of dots, or empty, too).
  static QString safeRoomName(const QString& roomName);
  // The folder and the file of a room's lines written on a day.
  static QString folderFor(const QString& logDir, const QString& roomName, const QDate& date);
  static QString filePathFor(const QString& logDir, const QString& roomName, const QDate& date);
  // The time as the system's long time format writes it (without a time zone).
  static QString timeText(const QTime& time);
  // One line with its CR LF, before encoding.
  static QString formatLine(const QTime& time, const QString& nickname, const QString& text);

 private:
  Clock clock_;
  ErrorHandler onError_;
  QString madeFolder_;  // the folder made last; it need not be made again
};

}  // namespace zorva
