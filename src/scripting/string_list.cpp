/*
 * Implements TStringList on a QStringList. Lookups, adds and inserts honour the `sorted` flag by
 * keeping items in compare() order, with find doing the binary search, and compare() applies
 * caseSensitive everywhere. text() and setText() convert to and from line-broken text,
 * delimitedText and setDelimitedText handle the quoted, delimited form, and the name=value helpers
 * split each item at its first '='. Memory is charged through growthBytes and reported through
 * measure.
 */
#include "scripting/string_list.h"

#include "scripting/run_context.h"

#include <QFile>

#include <algorithm>

namespace zorva::scripting {

// Each item costs a doubled slot, because the array may be up to twice its size, plus a text
// header, and each UTF-16 character costs 2 bytes: 3 items with 10 characters in all cost 3 *
// (kItem + kTextHeader) + 20.
int64_t StringListObject::growthBytes(int64_t count, int64_t chars) {
  // An item slot in the list's array, which grows by doubling, and its text.
  constexpr int64_t kItem = 2 * static_cast<int64_t>(sizeof(QString));
  return count * (kItem + kTextHeader) + 2 * chars;
}

void StringListObject::measure(MemoryMeasure& m) const {
  m.total += static_cast<int64_t>(items.capacity() * sizeof(QString)) + kHeapOverhead;
  for (const QString& s : items) m.text(s);
}

// The items share their texts with the source's; only the list itself is new.
bool StringListObject::assignFrom(RunContext& c, ScriptObject* source) {
  auto* other = dynamic_cast<StringListObject*>(source);
  if (!other) return false;
  // Only the new list's slots are charged, with 0 characters, because the texts are shared.
  c.charge(growthBytes(other->items.size(), 0));
  items = other->items;
  // A sorted target re-sorts what it copied, so its order holds.
  if (sorted) sort();
  return true;
}

int StringListObject::compare(const QString& a, const QString& b) const {
  if (caseSensitive) return QString::compare(a, b, Qt::CaseSensitive);
  return QString::compare(a, b, Qt::CaseInsensitive);
}

// Binary search that stops at the first equal item it meets, so duplicates give no guaranteed
// index. For [a, c, e], 'd' returns insertion point 2 with found false, and 'c' returns 1 with
// found true.
int StringListObject::find(const QString& s, bool* found) const {
  int lo = 0;
  int hi = static_cast<int>(items.size()) - 1;
  *found = false;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = compare(items[mid], s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        *found = true;
        lo = mid;
      }
    }
  }
  return lo;
}

int StringListObject::indexOf(const QString& s) const {
  // Only a sorted list can rely on find; otherwise a linear scan returns the first equal item.
  if (sorted) {
    bool found = false;
    int at = find(s, &found);
    return found ? at : -1;
  }
  for (int k = 0; k < items.size(); ++k)
    if (compare(items[k], s) == 0) return k;
  return -1;
}

int StringListObject::add(const QString& s) {
  if (!sorted) {
    items.append(s);
    return static_cast<int>(items.size()) - 1;
  }
  bool found = false;
  int at = find(s, &found);
  if (found) return at;  // duplicates are ignored in a sorted list
  // Inserting at find's position keeps the order.
  items.insert(at, s);
  return at;
}

void StringListObject::checkIndex(int index, int size) const {
  if (index < 0 || index >= size) throwRuntime("EStringListError", QString("List index (%1) out of bounds").arg(index));
}

void StringListObject::insert(int index, const QString& s) {
  // An arbitrary index would break the order, so sorted lists refuse it; index may equal Count,
  // which appends.
  if (sorted) throwRuntime("EStringListError", "Operation not allowed on sorted list");
  checkIndex(index, static_cast<int>(items.size()) + 1);
  items.insert(index, s);
}

void StringListObject::remove(int index) {
  checkIndex(index, static_cast<int>(items.size()));
  items.removeAt(index);
}

// stable_sort keeps equal items, such as 'a' and 'A' when case-insensitive, in their previous
// order.
void StringListObject::sort() {
  std::stable_sort(items.begin(), items.end(),
                   [this](const QString& a, const QString& b) { return compare(a, b) < 0; });
}

// Every item, the last included, is followed by the platform line break.
QString StringListObject::text() const {
#ifdef Q_OS_WIN
  const QString lineBreak = "\r\n";
#else
  const QString lineBreak = "\n";
#endif
  QString out;
  for (const QString& s : items) out += s + lineBreak;
  return out;
}

// A line ends at CR, LF or CR LF, and a final break adds no empty item, so 'a CR LF b' and 'a CR
// LF b CR LF' both give [a, b]; LF followed by CR counts as two breaks.
void StringListObject::setText(const QString& text) {
  items.clear();
  qsizetype p = 0;
  const qsizetype n = text.size();
  while (p < n) {
    qsizetype q = p;
    while (q < n && text[q] != u'\r' && text[q] != u'\n') ++q;
    items.append(text.mid(p, q - p));
    if (q < n && text[q] == u'\r') ++q;
    if (q < n && text[q] == u'\n') ++q;
    p = q;
  }
  if (sorted) sort();
}

QString StringListObject::delimitedText(QChar delim) const {
  QString out;
  for (int k = 0; k < items.size(); ++k) {
    const QString& s = items[k];
    bool quote = false;
    for (QChar ch : s)
      if (ch.unicode() <= ' ' || ch == delim || ch == quoteChar) quote = true;
    if (k > 0) out += delim;
    if (quote) {
      QString doubled = s;
      doubled.replace(quoteChar, QString(quoteChar) + quoteChar);
      out += quoteChar + doubled + quoteChar;
    } else {
      out += s;
    }
  }
  return out;
}

void StringListObject::setDelimitedText(const QString& text, QChar delim) {
  items.clear();
  qsizetype p = 0;
  const qsizetype n = text.size();
  // Blanks are characters up to and including space, skipped around each item.
  auto skipBlanks = [&]() {
    while (p < n && text[p].unicode() <= ' ') ++p;
  };
  skipBlanks();
  while (p < n) {
    QString item;
    // A quoted item runs to the next single quote char, a doubled quote char giving one; an
    // unclosed quote takes the rest of the text.
    if (text[p] == quoteChar) {
      ++p;
      while (p < n) {
        if (text[p] == quoteChar) {
          if (p + 1 < n && text[p + 1] == quoteChar) {
            item += quoteChar;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      while (p < n && text[p] != delim && text[p].unicode() > ' ') item += text[p++];
    }
    items.append(item);
    skipBlanks();
    if (p < n && text[p] == delim) {
      ++p;
      skipBlanks();
      // A trailing delimiter yields a final empty item: 'a,' gives [a, '']; empty text gives no
      // items.
      if (p >= n) items.append(QString());
    }
  }
  if (sorted) sort();
}

// The name is the part before the first '='; items without '=' never match.
int StringListObject::indexOfName(const QString& name) const {
  for (int k = 0; k < items.size(); ++k) {
    qsizetype eq = items[k].indexOf(u'=');
    if (eq >= 0 && compare(items[k].left(eq), name) == 0) return k;
  }
  return -1;
}

QString StringListObject::value(const QString& name) const {
  int k = indexOfName(name);
  if (k < 0) return QString();
  return items[k].mid(items[k].indexOf(u'=') + 1);
}

void StringListObject::setValue(const QString& name, const QString& v) {
  int k = indexOfName(name);
  if (k < 0) {
    // A new pair goes through add, so a sorted list places it in order.
    add(name + "=" + v);
  } else {
    // The whole item is replaced, so the stored name takes the spelling given here.
    items[k] = name + "=" + v;
  }
}

QString StringListObject::nameAt(int index) const {
  checkIndex(index, static_cast<int>(items.size()));
  qsizetype eq = items[index].indexOf(u'=');
  return eq < 0 ? QString() : items[index].left(eq);
}

}  // namespace zorva::scripting
