/*
 * Keeps a per-room moderation log as a text file with one tab-separated line per command, and
 * reads it back for filtering. commandSent is the entry point: it takes a command named by the
 * sender or parsed from the sent text, stamps it with the clock, and appends it to the current
 * room's file. onAppended_ is told only after the line is written. Fields are escaped so that tabs
 * and line breaks inside them cannot break the six-field layout.
 */
#include "moderation/moderation_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <algorithm>

#include "messages/room_log.h"
#include "settings/data_folders.h"

namespace zorva {

// "zorva.modlog": moderation log lines that could not be written or read.
Q_LOGGING_CATEGORY(lcModerationLog, "zorva.modlog", QtWarningMsg)

namespace {

// Second precision; parseLine needs this same format to read the time back.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString escapeField(const QString& field) {
  QString out;
  out.reserve(field.size());
  for (const QChar c : field) {
    switch (c.unicode()) {
      case u'\\': out += QStringLiteral("\\\\"); break;
      case u'\t': out += QStringLiteral("\\t"); break;
      case u'\n': out += QStringLiteral("\\n"); break;
      case u'\r': out += QStringLiteral("\\r"); break;
      default: out += c;
    }
  }
  return out;
}

// Reverses escapeField, so backslash followed by t becomes a tab; a lone trailing backslash is
// kept as it is.
QString unescapeField(const QString& field) {
  QString out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    const QChar c = field[i];
    if (c != u'\\' || i + 1 == field.size()) {
      out += c;
      continue;
    }
    const QChar next = field[++i];
    switch (next.unicode()) {
      case u't': out += u'\t'; break;
      case u'n': out += u'\n'; break;
      case u'r': out += u'\r'; break;
      default: out += next;  // "\\" and anything else stand for the character itself
    }
  }
  return out;
}

}  // namespace

ModerationLog::ModerationLog(RoomName roomName, Clock clock, QString folder)
    : roomName_(std::move(roomName)),
      clock_(std::move(clock)),
      folder_(folder.isEmpty() ? moderationFolder() : std::move(folder)) {}

QString ModerationLog::fileFor(const QString& folder, const QString& roomName) {
  return folder + u'/' + RoomLog::safeRoomName(roomName) + QStringLiteral(".log");
}

// Without a room-name callback, an empty name is passed to safeRoomName. The path is worked out
// again on every call, so after a room change later lines go to the new room's file.
QString ModerationLog::currentFile() const { return fileFor(folder_, roomName_ ? roomName_() : QString()); }

QList<ModerationLogEntry> ModerationLog::currentEntries() const { return readFile(currentFile()); }

void ModerationLog::commandSent(const QString& label, const QString& text,
                                const std::optional<ModerationCommand>& named) {
  // A named command wins over parsing, which is how warnings get logged even though their text
  // looks like a private message.
  const std::optional<ModerationCommand> command = named ? named : parseModerationCommand(text);
  if (!command) return;
  const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
  append(ModerationLogEntry{now, command->action, command->target, command->reason, label, command->text});
}

void ModerationLog::append(const ModerationLogEntry& entry) {
  const QString path = currentFile();
  // The folder is created on every append; if that fails, the line is dropped with a warning and
  // not kept for later.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    qCWarning(lcModerationLog) << "a line was lost: cannot make the folder of" << path;
    return;
  }
  QFile file(path);
  const QByteArray line = (formatLine(entry) + u'\n').toUtf8();
  // A short write counts as a failure, and onAppended_ is then not called.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size()) {
    qCWarning(lcModerationLog) << "a line was lost:" << path << file.errorString();
    return;
  }
  file.close();
  if (onAppended_) onAppended_(entry);
}

QString ModerationLog::formatLine(const ModerationLogEntry& e) {
  return QStringList{e.time.toString(kTimeFormat), escapeField(e.action), escapeField(e.target),
                     escapeField(e.reason),        escapeField(e.origin), escapeField(e.command)}
      .join(u'\t');
}

std::optional<ModerationLogEntry> ModerationLog::parseLine(const QString& line) {
  QString text = line;
  if (text.endsWith(u'\r')) text.chop(1);
  const QStringList fields = text.split(u'\t');
  // Exactly six fields are expected, because escaping removes every tab from inside a field.
  if (fields.size() != 6) return std::nullopt;
  const QDateTime time = QDateTime::fromString(fields[0], kTimeFormat);
  if (!time.isValid()) return std::nullopt;
  return ModerationLogEntry{time,
                            unescapeField(fields[1]),
                            unescapeField(fields[2]),
                            unescapeField(fields[3]),
                            unescapeField(fields[4]),
                            unescapeField(fields[5])};
}

QList<ModerationLogEntry> ModerationLog::readFile(const QString& path) {
  QList<ModerationLogEntry> entries;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return entries;
  // Blank lines, including the one after the final newline, are skipped silently; a missing file
  // gives an empty list.
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    if (auto entry = parseLine(line)) {
      entries.append(*entry);
    } else {
      qCWarning(lcModerationLog) << "an unreadable line was skipped in" << path;
    }
  }
  return entries;
}

QList<ModerationLogEntry> filterModerationEntries(const QList<ModerationLogEntry>& entries, const QString& action,
                                                  const QString& search) {
  QList<ModerationLogEntry> shown;
  const QString needle = search.trimmed();
  // Walks backwards so the newest line comes first. An empty action matches every action and a
  // blank search matches every entry; a search looks case-insensitively in every field except the
  // time.
  for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
    const ModerationLogEntry& e = *it;
    if (!action.isEmpty() && e.action != action) continue;
    if (!needle.isEmpty()) {
      const bool found = std::ranges::any_of(QStringList{e.action, e.target, e.reason, e.origin, e.command},
                                             [&](const QString& f) { return f.contains(needle, Qt::CaseInsensitive); });
      if (!found) continue;
    }
    shown.append(e);
  }
  return shown;
}

}  // namespace zorva
