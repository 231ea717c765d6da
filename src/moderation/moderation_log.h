#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "moderation/moderation_command.h"

namespace zorva {

// One line of the moderation log.
struct ModerationLogEntry {
  QDateTime time;  // local time, to the second
  QString action;
  QString target;
  QString reason;
  QString origin;   // the sender label: "Zorva", "[Script]", a plug-in's own ...
  QString command;  // the text as sent, passwords masked
  bool operator==(const ModerationLogEntry&) const = default;
};

// The moderation log: one UTF-8 file per room,
//   <data>/Moderation/<room>.log
// (the room's name made safe as the room log makes it), one line per command:
//   YYYY-MM-DD HH:MM:SS <tab> action <tab> target <tab> reason <tab> origin <tab> command
// A backslash, tab, line feed or carriage return inside a field is written as
// "\\", "\t", "\n" or "\r", so every command stays one line of six fields.
// It is always on: it is the operator's record of what was done.
class ModerationLog {
 public:
  using Clock = std::function<QDateTime()>;
  using RoomName = std::function<QString()>;
  using Appended = std::function<void(const ModerationLogEntry&)>;

  // `roomName` gives the current room; without a clock the local time is used;
  // an empty folder means "Moderation" in the data folder.
  explicit ModerationLog(RoomName roomName, Clock clock = {}, QString folder = QString());

  // The channel said `text` with `label`: a moderation command (the one the
  // sender named, or else the one the text reads as) is appended to the
  // current room's file. Other texts are left alone.
  void commandSent(const QString& label, const QString& text, const std::optional<ModerationCommand>& named);

  // Told after every line appended.
  void setOnAppended(Appended onAppended) { onAppended_ = std::move(onAppended); }

  // The current room's file and its entries in file order (oldest first).
  QString currentFile() const;
  QList<ModerationLogEntry> currentEntries() const;

  QString folder() const { return folder_; }
  static QString fileFor(const QString& folder, const QString& roomName);
  // One line without its line end, and back; a line that is not six fields
  // with a readable time gives nothing.
  static QString formatLine(const ModerationLogEntry& entry);
  static std::optional<ModerationLogEntry> parseLine(const QString& line);
  // Every readable line of a file, in file order.
  static QList<ModerationLogEntry> readFile(const QString& path);

 private:
  void append(const ModerationLogEntry& entry);

  RoomName roomName_;
  Clock clock_;
  QString folder_;
  Appended onAppended_;
};

// The entries to show, newest first: those of the action (all for an empty
// one) that hold the search text, ignoring case, in any field but the time.
QList<ModerationLogEntry> filterModerationEntries(const QList<ModerationLogEntry>& entries, const QString& action,
                                                  const QString& search);

}  // namespace zorva
