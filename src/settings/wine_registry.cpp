#include "settings/wine_registry.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace zorva {

namespace {

constexpr QStringView kHeader = u"WINE REGISTRY Version 2";

// A name as Wine writes it, from just after its opening bracket or quote up to
// the unescaped `closing` character.
struct EscapedName {
  QString text;
  qsizetype end = 0;  // the position after the closing character
};

int hexDigit(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

bool isOctalDigit(QChar c) { return c >= u'0' && c <= u'7'; }

// Undoes Wine's escapes: C escapes (\a \b \e \f \n \r \t \v), \x with up to
// four hex digits, up to three octal digits, and a backslash before any other
// character standing for that character.
std::optional<EscapedName> readEscapedName(QStringView line, qsizetype from, QChar closing) {
  EscapedName name;
  qsizetype i = from;
  while (i < line.size()) {
    const QChar c = line[i++];
    if (c == closing) {
      name.end = i;
      return name;
    }
    if (c != u'\\') {
      name.text += c;
      continue;
    }
    if (i >= line.size()) return std::nullopt;
    const QChar e = line[i++];
    switch (e.unicode()) {
      case 'a': name.text += QChar(0x07); break;
      case 'b': name.text += QChar(0x08); break;
      case 'e': name.text += QChar(0x1b); break;
      case 'f': name.text += QChar(0x0c); break;
      case 'n': name.text += QChar(0x0a); break;
      case 'r': name.text += QChar(0x0d); break;
      case 't': name.text += QChar(0x09); break;
      case 'v': name.text += QChar(0x0b); break;
      case 'x': {
        char16_t code = 0;
        int digits = 0;
        while (digits < 4 && i < line.size() && hexDigit(line[i]) >= 0) {
          code = static_cast<char16_t>(code * 16 + hexDigit(line[i++]));
          ++digits;
        }
        name.text += digits == 0 ? QChar(u'x') : QChar(code);
        break;
      }
      default:
        if (isOctalDigit(e)) {
          char16_t code = static_cast<char16_t>(e.unicode() - u'0');
          for (int digits = 1; digits < 3 && i < line.size() && isOctalDigit(line[i]); ++digits)
            code = static_cast<char16_t>(code * 8 + (line[i++].unicode() - u'0'));
          name.text += QChar(code);
        } else {
          name.text += e;
        }
    }
  }
  return std::nullopt;  // no closing character
}

// The data of a DWORD value: "dword:" and eight hex digits. Nothing for data
// of another type; `malformed` is set when the data claims to be a DWORD but
// is not one.
std::optional<quint32> readDwordData(QStringView data, bool& malformed) {
  if (!data.startsWith(u"dword:")) return std::nullopt;
  const QStringView digits = data.mid(6);
  bool ok = digits.size() == 8;
  for (const QChar c : digits) ok = ok && hexDigit(c) >= 0;
  malformed = !ok;
  if (!ok) return std::nullopt;
  return digits.toUInt(nullptr, 16);
}

}  // namespace

WineDword readWineDword(const QString& file, const QString& key, const QString& name) {
  WineDword result;
  QFile input(file);
  if (!QFileInfo(input).isFile()) {
    if (QFileInfo::exists(file)) result.status = WineDword::Status::Unreadable;
    return result;
  }
  if (!input.open(QIODevice::ReadOnly)) {
    result.status = WineDword::Status::Unreadable;
    return result;
  }
  const QString text = QString::fromUtf8(input.readAll());
  const QStringList lines = text.split(u'\n');
  if (lines.first().trimmed() != kHeader) return {WineDword::Status::Malformed};

  bool inKey = false;
  for (qsizetype n = 1; n < lines.size(); ++n) {
    const QStringView line = QStringView(lines[n]).trimmed();
    if (line.startsWith(u'[')) {
      const std::optional<EscapedName> section = readEscapedName(line, 1, u']');
      if (!section) return {WineDword::Status::Malformed};
      inKey = section->text.compare(key, Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inKey) continue;
    // A value line: "name"=data, or @=data for the key's default value.
    std::optional<EscapedName> valueName;
    if (line.startsWith(u'"')) {
      valueName = readEscapedName(line, 1, u'"');
      if (!valueName) return {WineDword::Status::Malformed};
    } else if (line.startsWith(u'@')) {
      valueName = EscapedName{QString(), 1};
    } else {
      continue;  // a comment, an option line or the rest of a long value
    }
    if (line.mid(valueName->end, 1) != u"=") return {WineDword::Status::Malformed};
    if (valueName->text.compare(name, Qt::CaseInsensitive) != 0) continue;
    bool malformed = false;
    const std::optional<quint32> value = readDwordData(line.mid(valueName->end + 1), malformed);
    if (malformed) return {WineDword::Status::Malformed};
    result = value ? WineDword{WineDword::Status::Found, *value} : WineDword{};
  }
  return result;
}

}  // namespace zorva
