/*
 * Keeps a profile file parsed in memory as its byte order mark, the lines before the first header,
 * and sections of raw lines, with an index from each lower-case section name to the first section
 * of that name. Every read goes through refresh, which parses again only when the file's
 * existence, size or modification time differ from the stamp of the last read or write. Writes
 * edit raw lines in place and call changed, which saves at once or leaves it to endWrites while a
 * batch is open. Saving rebuilds the file from these parts, so lines never interpreted come back
 * unchanged.
 */
#include "settings/profile_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace zorva {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are stripped; parse removes a line's trailing CR before this runs.
QByteArray trimBlanks(const QByteArray& bytes) {
  qsizetype start = 0, end = bytes.size();
  while (start < end && isBlank(bytes[start])) ++start;
  while (end > start && isBlank(bytes[end - 1])) --end;
  return bytes.mid(start, end - start);
}

QByteArray unquote(QByteArray value) {
  value = trimBlanks(value);
  // Quotes are removed only when both ends hold one after trimming: "\"a\"" gives a, while "\"a"
  // or a lone quote stays as it is.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.mid(1, value.size() - 2);
  return value;
}

bool isHeader(const QByteArray& raw) { return trimBlanks(raw).startsWith('['); }

QByteArray headerName(const QByteArray& raw) {
  const QByteArray line = trimBlanks(raw);
  qsizetype close = line.indexOf(']');
  if (close < 0) close = line.size();
  // The name runs from after '[' to the first ']', or to the line's end without one, so "[ Skin "
  // gives "Skin".
  return trimBlanks(line.mid(1, close - 1));
}

// Names are trimmed of blanks and tabs only, as the file's own names are when it
// is read, so every name the file lists can be looked up again.
QByteArray lowerKey(const QString& name) { return trimBlanks(name.toUtf8()).toLower(); }

// A name as the file spells it: a byte order mark at its start is a character
// of the name (QString::fromUtf8 would drop it, and the name could not be looked up).
QString nameText(const QByteArray& bytes) {
  QStringDecoder decode(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decode(bytes);
}

QByteArray oneLine(const QString& text) {
  QByteArray bytes = text.toUtf8();
  // Each break byte becomes its own blank, so "a\r\nb" is stored as "a  b".
  bytes.replace('\r', ' ');
  bytes.replace('\n', ' ');
  return bytes;
}

}  // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}
ProfileFile::~ProfileFile() = default;

bool ProfileFile::exists() const { return QFileInfo::exists(path_); }

ProfileFile::Stamp ProfileFile::currentStamp() const {
  const QFileInfo info(path_);
  // A missing file gives the default stamp (size -1), so a file that appears or disappears always
  // differs from the last stamp.
  if (!info.exists()) return {};
  return {true, info.size(), info.lastModified()};
}

void ProfileFile::refresh() const {
  const Stamp now = currentStamp();
  if (loaded_ && now == stamp_) return;
  QByteArray bytes;
  if (now.exists) {
    QFile file(path_);
    // A file that exists but cannot be opened parses as empty.
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  }
  parse(bytes);
  stamp_ = now;
  loaded_ = true;
}

void ProfileFile::parse(const QByteArray& bytes) const {
  bom_.clear();
  preamble_.clear();
  sections_.clear();
  qsizetype pos = 0;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    pos = 3;
  } else if (bytes.startsWith("\xEF\xBB")) {
    pos = 2;  // a mark cut short
  }
  // The mark's bytes are kept so save writes them back as found.
  bom_ = bytes.left(pos);
  QByteArray body = bytes.mid(pos);
  // Only one final line break is dropped: "a\r\n" parses to the single line "a", and save writes
  // "a\r\n" again.
  if (body.endsWith('\n')) body.chop(1);
  // Splitting an empty body would give one empty line; an empty file has none.
  const QList<QByteArray> rawLines = body.isEmpty() ? QList<QByteArray>() : body.split('\n');
  for (QByteArray raw : rawLines) {
    if (raw.endsWith('\r')) raw.chop(1);
    if (isHeader(raw)) {
      sections_.append({raw, headerName(raw), {}});
    } else if (sections_.isEmpty()) {
      preamble_.append(raw);
    } else {
      Line line{raw, {}, false};
      const qsizetype eq = raw.indexOf('=');
      // The first '=' splits key from value, so "a=b=c" has key "a" and value "b=c"; a line
      // without '=' is kept but never read.
      if (eq >= 0) {
        line.key = trimBlanks(raw.left(eq)).toLower();
        line.isValue = true;
      }
      sections_.last().lines.append(line);
    }
  }
  rebuildIndex();
}

void ProfileFile::rebuildIndex() const {
  // QHash::insert replaces, so walk backwards to let the first occurrence win.
  index_.clear();
  for (int i = int(sections_.size()) - 1; i >= 0; --i) index_.insert(sections_[i].name.toLower(), i);
}

int ProfileFile::sectionIndex(const QString& section) const {
  refresh();
  return index_.value(lowerKey(section), -1);
}

std::optional<QString> ProfileFile::readValue(const QString& section, const QString& name) const {
  const int s = sectionIndex(section);
  if (s < 0) return std::nullopt;
  const QByteArray key = lowerKey(name);
  for (const Line& line : sections_[s].lines) {
    // The first matching line in the section wins.
    if (line.isValue && line.key == key) return QString::fromUtf8(unquote(line.raw.mid(line.raw.indexOf('=') + 1)));
  }
  return std::nullopt;
}

void ProfileFile::writeValue(const QString& section, const QString& name, const QString& text) {
  const QByteArray keyText = trimBlanks(oneLine(name));
  const QByteArray lineText = keyText + '=' + oneLine(text);
  const QByteArray key = keyText.toLower();
  int s = sectionIndex(section);
  // A missing section is appended at the end under the caller's spelling; appending moves no
  // earlier section, so only its own index entry is added.
  if (s < 0) {
    const QByteArray name = trimBlanks(oneLine(section));
    sections_.append({'[' + name + ']', name, {}});
    s = int(sections_.size()) - 1;
    index_.insert(sections_[s].name.toLower(), s);
  }
  QList<Line>& lines = sections_[s].lines;
  for (Line& line : lines) {
    if (line.isValue && line.key == key) {
      // An existing line keeps its stored key spelling; everything after '=', quotes included, is
      // replaced.
      const QByteArray storedKey = trimBlanks(line.raw.left(line.raw.indexOf('=')));
      line.raw = storedKey + '=' + oneLine(text);
      return changed();
    }
  }
  qsizetype at = lines.size();
  while (at > 0 && trimBlanks(lines[at - 1].raw).isEmpty()) --at;
  lines.insert(at, Line{lineText, key, true});
  changed();
}

void ProfileFile::deleteKey(const QString& section, const QString& name) {
  const int s = sectionIndex(section);
  if (s < 0) return;
  const QByteArray key = lowerKey(name);
  QList<Line>& lines = sections_[s].lines;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i].isValue && lines[i].key == key) {
      // Only the first matching line goes; a later duplicate then becomes the one read.
      lines.removeAt(i);
      return changed();
    }
  }
}

void ProfileFile::eraseSection(const QString& section) {
  const int s = sectionIndex(section);
  if (s < 0) return;
  sections_.removeAt(s);
  // Removal shifts later sections, so the index is rebuilt; a later section with the same name
  // then becomes the one found.
  rebuildIndex();
  changed();
}

QStringList ProfileFile::readSections() const {
  refresh();
  QStringList names;
  names.reserve(sections_.size());
  for (int i = 0; i < sections_.size(); ++i) {
    // A name is listed only where the index points, so duplicates appear once, with the first
    // spelling.
    if (index_.value(sections_[i].name.toLower()) == i) names.append(nameText(sections_[i].name));
  }
  return names;
}

QList<NameValue> ProfileFile::readSectionValues(const QString& section) const {
  QList<NameValue> values;
  const int s = sectionIndex(section);
  if (s < 0) return values;
  for (const Line& line : sections_[s].lines) {
    if (!line.isValue) continue;
    const qsizetype eq = line.raw.indexOf('=');
    // Every value line is listed in file order, duplicate keys included.
    values.append({nameText(trimBlanks(line.raw.left(eq))), QString::fromUtf8(unquote(line.raw.mid(eq + 1)))});
  }
  return values;
}

bool ProfileFile::sectionExists(const QString& section) const { return sectionIndex(section) >= 0; }

void ProfileFile::changed() {
  dirty_ = true;
  if (batchDepth_ == 0) save();
}

void ProfileFile::save() {
  QByteArray out = bom_;
  auto put = [&out](const QByteArray& line) {
    out += line;
    out += "\r\n";
  };
  for (const QByteArray& line : preamble_) put(line);
  for (const Section& section : sections_) {
    put(section.header);
    for (const Line& line : section.lines) put(line.raw);
  }
  QSaveFile file(path_);
  // QSaveFile replaces the file only on commit, so a failed write leaves the old file whole.
  lastWriteOk_ = file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit();
  dirty_ = false;
  // Stamping after the write keeps the next read from parsing the file just written.
  stamp_ = currentStamp();
}

}  // namespace zorva
