// The standard routines: how each is checked and compiled, and the C++ that runs it.
#include "scripting/class_nodes.h"
#include "scripting/compiler.h"
#include "scripting/operator_nodes.h"
#include "scripting/text_functions.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <random>

namespace zorva::scripting {

namespace {

// One Mersenne Twister engine per thread, seeded with 0, so each thread gets the same sequence
// from Random on every run until Randomize reseeds it.
std::mt19937_64& randomEngine() {
  static thread_local std::mt19937_64 engine(0);
  return engine;
}

// Marked noreturn so callers can raise the EConvertError and skip any return value after it.
[[noreturn]] void convertError(const QString& msg) { throwRuntime("EConvertError", msg); }

// Like Free Pascal, a number beyond the 32-bit range wraps instead of failing.
int64_t toInt32Checked(const QString& s) {
  // parseInteger gives an empty optional for text it rejects, which becomes an EConvertError. A
  // parsed value goes through int32_t and back to int64_t, so 2147483648 comes back as
  // -2147483648.
  auto v = parseInteger(s);
  if (!v) convertError("\"" + s + "\" is an invalid integer");
  return static_cast<int32_t>(*v);
}

// Skips every leading character whose code is 32 or below, so tabs, newlines and other control
// characters go as well as spaces. Whitespace above code 32 stays.
QString trimLeft(const QString& s) {
  qsizetype k = 0;
  while (k < s.size() && s[k].unicode() <= ' ') ++k;
  return s.mid(k);
}
// Mirror of trimLeft: k walks back from the end over characters coded 32 or below, and the text
// before k is kept.
QString trimRight(const QString& s) {
  qsizetype k = s.size();
  while (k > 0 && s[k - 1].unicode() <= ' ') --k;
  return s.left(k);
}
// Only a to z change, by subtracting 32. Accented and other non-ASCII letters stay as they are,
// unlike AnsiUpperCase, which uses QString::toUpper.
QString asciiUpper(QString s) {
  for (QChar& ch : s)
    if (ch >= u'a' && ch <= u'z') ch = QChar(ch.unicode() - 32);
  return s;
}
QString asciiLower(QString s) {
  for (QChar& ch : s)
    if (ch >= u'A' && ch <= u'Z') ch = QChar(ch.unicode() + 32);
  return s;
}

// Copy with a 1-based index: an index below 1 counts as 1, and an index past the end or a count of
// zero or less gives empty text. The count is clipped to what remains, so "hello" from 2 for 10
// gives mid(1, 4) = "ello".
QString copyText(const QString& s, int64_t index, int64_t count) {
  if (index < 1) index = 1;
  if (index > s.size() || count <= 0) return QString();
  return s.mid(index - 1, std::min<int64_t>(count, s.size() - index + 1));
}

Value bIntToStr(RunContext&, Value* a) { return Value::ofString(QString::number(a[0].i)); }
// Reads the int64 bits as unsigned, so -1 prints as 18446744073709551615. compileBuiltin picks
// this routine for 64-bit unsigned arguments of IntToStr and UIntToStr.
Value bUIntToStr(RunContext&, Value* a) { return Value::ofString(QString::number(static_cast<uint64_t>(a[0].i))); }
Value bStrToInt(RunContext&, Value* a) { return Value::ofInt(toInt32Checked(a[0].s)); }
// Unlike StrToInt, the parsed value keeps all 64 bits.
Value bStrToInt64(RunContext&, Value* a) {
  auto v = parseInteger(a[0].s);
  if (!v) convertError("\"" + a[0].s + "\" is an invalid integer");
  return Value::ofInt(*v);
}
// Text that fails to parse returns the default in a[1] without an error. Text that parses wraps to
// 32 bits, as StrToInt does.
Value bStrToIntDef(RunContext&, Value* a) {
  auto v = parseInteger(a[0].s);
  if (!v) return Value::ofInt(a[1].i);
  return Value::ofInt(static_cast<int32_t>(*v));
}
// The requested digit count in a[1] is charged through ensureRoom before the text is built. This
// routine and bIntToHex64 differ only in the flag they pass to intToHex.
Value bIntToHex32(RunContext& c, Value* a) {
  c.ensureRoom(textBytes(a[1].i));
  return Value::ofString(intToHex(a[0].i, static_cast<int>(a[1].i), false));
}
Value bIntToHex64(RunContext& c, Value* a) {
  c.ensureRoom(textBytes(a[1].i));
  return Value::ofString(intToHex(a[0].i, static_cast<int>(a[1].i), true));
}
Value bFloatToStr(RunContext&, Value* a) { return Value::ofString(floatToStr(a[0].f)); }
Value bStrToFloat(RunContext&, Value* a) {
  auto v = parseFloat(a[0].s);
  if (!v) convertError("\"" + a[0].s + "\" is an invalid float");
  return Value::ofFloat(*v);
}
// A failed parse yields the default a[1].f instead of an EConvertError.
Value bStrToFloatDef(RunContext&, Value* a) {
  auto v = parseFloat(a[0].s);
  return Value::ofFloat(v ? *v : a[1].f);
}
// a[1] is the array-of-const aggregate. A null aggregate stands for an empty array and gives an
// empty item list.
Value bFormat(RunContext& c, Value* a) {
  std::vector<Value> items;
  if (a[1].agg) items = a[1].agg->items;
  return Value::ofString(formatText(a[0].s, items, &c));
}
Value bUpperCase(RunContext&, Value* a) { return Value::ofString(asciiUpper(a[0].s)); }
Value bLowerCase(RunContext&, Value* a) { return Value::ofString(asciiLower(a[0].s)); }
// QString::toUpper applies full Unicode case mapping, so non-ASCII letters change here but not in
// UpperCase.
Value bAnsiUpperCase(RunContext&, Value* a) { return Value::ofString(a[0].s.toUpper()); }
Value bAnsiLowerCase(RunContext&, Value* a) { return Value::ofString(a[0].s.toLower()); }
Value bTrim(RunContext&, Value* a) { return Value::ofString(trimRight(trimLeft(a[0].s))); }
Value bTrimLeft(RunContext&, Value* a) { return Value::ofString(trimLeft(a[0].s)); }
Value bTrimRight(RunContext&, Value* a) { return Value::ofString(trimRight(a[0].s)); }
// a[3] is the replace-flags set. Bit 0 selects replacing every match and bit 1 selects ignoring
// case. A null set means the first match only, compared case-sensitively. An empty search text
// returns the input unchanged.
Value bStringReplace(RunContext& c, Value* a) {
  const bool all = a[3].agg && a[3].agg->bits.test(0);
  const Qt::CaseSensitivity cs = a[3].agg && a[3].agg->bits.test(1) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  const QString& s = a[0].s;
  const QString& from = a[1].s;
  if (from.isEmpty()) return Value::ofString(s);
  // The result's size first, so a replacement that would not fit is refused before it
  // is built.
  int64_t size = s.size();
  // Each search resumes after the end of the previous match, so matches never overlap. For "aaaa"
  // with "aa" replaced by "b" everywhere, matches sit at 0 and 2, and size = 4 + 2 × (1 − 2) = 2.
  for (qsizetype at = s.indexOf(from, 0, cs); at >= 0; at = s.indexOf(from, at + from.size(), cs)) {
    size += a[2].s.size() - from.size();
    if (!all) break;
  }
  // The whole result is charged before any allocation, so an oversized result is refused before it
  // is built.
  c.ensureRoom(textBytes(size));
  QString out;
  out.reserve(static_cast<qsizetype>(size));
  qsizetype p = 0;
  // Walks the matches exactly as the counting loop did, so out reaches the size that was charged.
  for (;;) {
    qsizetype at = s.indexOf(from, p, cs);
    if (at < 0) break;
    out += s.mid(p, at - p) + a[2].s;
    p = at + from.size();
    if (!all) break;
  }
  // Whatever follows the last replaced match, or the whole text if nothing matched, is appended
  // unchanged.
  out += s.mid(p);
  return Value::ofString(out);
}
// Pos(sub, s) takes the needle first. indexOf returns -1 on a miss, so adding 1 gives 0 for "not
// found" and a 1-based position otherwise. An empty needle gives 0 directly.
Value bPos(RunContext&, Value* a) {
  if (a[0].s.isEmpty()) return Value::ofInt(0);
  return Value::ofInt(a[1].s.indexOf(a[0].s) + 1);
}
Value bCopy(RunContext&, Value* a) { return Value::ofString(copyText(a[0].s, a[1].i, a[2].i)); }
// The two-argument Copy passes INT64_MAX as the count, and copyText clips it to the rest of the
// text.
Value bCopy2(RunContext&, Value* a) { return Value::ofString(copyText(a[0].s, a[1].i, INT64_MAX)); }
Value bRound(RunContext&, Value* a) {
  // The test is written negated so NaN fails it as well as values outside the int64 range, where
  // the cast would have no defined result. Under the default rounding mode, 2.5 rounds to 2 and
  // 3.5 to 4.
  double v = std::nearbyint(a[0].f);  // round half to even, as the FPU does
  if (!(std::fabs(v) < 9.2e18)) throwRuntime("EInvalidOp", "Invalid floating point operation");
  return Value::ofInt(static_cast<int64_t>(v));
}
// Same range and NaN check as Round, after dropping the fraction toward zero.
Value bTrunc(RunContext&, Value* a) {
  double v = std::trunc(a[0].f);
  if (!(std::fabs(v) < 9.2e18)) throwRuntime("EInvalidOp", "Invalid floating point operation");
  return Value::ofInt(static_cast<int64_t>(v));
}
// The result lies in 0 to n−1. For n of zero or less it is 0, and the engine is not advanced.
Value bRandomInt(RunContext&, Value* a) {
  if (a[0].i <= 0) return Value::ofInt(0);
  std::uniform_int_distribution<int64_t> d(0, a[0].i - 1);
  return Value::ofInt(d(randomEngine()));
}
// uniform_real_distribution over [0, 1), so the result can be 0 but not 1.
Value bRandomFloat(RunContext&, Value*) {
  std::uniform_real_distribution<double> d(0.0, 1.0);
  return Value::ofFloat(d(randomEngine()));
}
// Reseeds only the calling thread's engine, from one random_device draw.
Value bRandomize(RunContext&, Value*) {
  randomEngine().seed(std::random_device{}());
  return Value();
}
// Now is the full value from nowAsDateTime. Date keeps its whole part and Time its fraction, so
// 45000.75 gives Date 45000 and Time 0.75.
Value bNow(RunContext&, Value*) { return Value::ofFloat(nowAsDateTime()); }
Value bDate(RunContext&, Value*) { return Value::ofFloat(std::floor(nowAsDateTime())); }
Value bTime(RunContext&, Value*) {
  double n = nowAsDateTime();
  return Value::ofFloat(n - std::floor(n));
}
Value bDateToStr(RunContext&, Value* a) { return Value::ofString(formatDateTime("d/m/yy", a[0].f)); }
Value bTimeToStr(RunContext&, Value* a) { return Value::ofString(formatDateTime("hh:nn:ss", a[0].f)); }
// A value with no fractional part is printed as a date alone, so exact midnight shows no time.
Value bDateTimeToStr(RunContext&, Value* a) {
  double f = a[0].f - std::floor(a[0].f);
  return Value::ofString(formatDateTime(f == 0 ? "d/m/yy" : "d/m/yy hh:nn:ss", a[0].f));
}
Value bFormatDateTime(RunContext&, Value* a) { return Value::ofString(formatDateTime(a[0].s, a[1].f)); }
Value bEncodeDate(RunContext&, Value* a) {
  return Value::ofFloat(encodeDate(static_cast<int>(a[0].i), static_cast<int>(a[1].i), static_cast<int>(a[2].i)));
}
Value bEncodeTime(RunContext&, Value* a) {
  return Value::ofFloat(encodeTime(static_cast<int>(a[0].i), static_cast<int>(a[1].i), static_cast<int>(a[2].i),
                                   static_cast<int>(a[3].i)));
}
// True only for a path that exists and is not a directory. A relative path is resolved against the
// process's working directory.
Value bFileExists(RunContext&, Value* a) {
  QFileInfo fi(a[0].s);
  return Value::ofInt(fi.exists() && !fi.isDir());
}
Value bSqrt(RunContext&, Value* a) { return Value::ofFloat(std::sqrt(a[0].f)); }
Value bSin(RunContext&, Value* a) { return Value::ofFloat(std::sin(a[0].f)); }
Value bCos(RunContext&, Value* a) { return Value::ofFloat(std::cos(a[0].f)); }
Value bExp(RunContext&, Value* a) { return Value::ofFloat(std::exp(a[0].f)); }
Value bLn(RunContext&, Value* a) { return Value::ofFloat(std::log(a[0].f)); }
// Frac keeps the sign: -2.75 − trunc(-2.75) = -0.75. Int truncates toward zero but stays a float.
Value bFrac(RunContext&, Value* a) { return Value::ofFloat(a[0].f - std::trunc(a[0].f)); }
Value bInt(RunContext&, Value* a) { return Value::ofFloat(std::trunc(a[0].f)); }
Value bPi(RunContext&, Value*) { return Value::ofFloat(M_PI); }
// Only ASCII letters are folded before comparing. The raw QString::compare result is returned, so
// its magnitude is not limited to -1, 0 or 1 as it is in AnsiCompareText.
Value bCompareText(RunContext&, Value* a) {
  return Value::ofInt(QString::compare(asciiLower(a[0].s), asciiLower(a[1].s)));
}
Value bCompareStr(RunContext&, Value* a) { return Value::ofInt(QString::compare(a[0].s, a[1].s)); }
Value bSameText(RunContext&, Value* a) { return Value::ofInt(asciiLower(a[0].s) == asciiLower(a[1].s)); }
// Every single quote is doubled before the text is wrapped, so it's becomes 'it''s'.
Value bQuotedStr(RunContext&, Value* a) {
  QString s = a[0].s;
  s.replace("'", "''");
  return Value::ofString("'" + s + "'");
}
// A count of zero or less returns empty text before anything is charged. The character code is
// narrowed to 16 bits by the char16_t cast.
Value bStringOfChar(RunContext& c, Value* a) {
  if (a[1].i <= 0) return Value::ofString(QString());
  c.ensureRoom(textBytes(a[1].i));
  return Value::ofString(QString(static_cast<qsizetype>(a[1].i), QChar(static_cast<char16_t>(a[0].i))));
}
// True prints as "-1" and false as "0".
Value bBoolToStr(RunContext&, Value* a) { return Value::ofString(a[0].i ? "-1" : "0"); }
// When the second argument is false the numeric form is kept. Only when it is true are the words
// "True" and "False" used.
Value bBoolToStrWords(RunContext&, Value* a) {
  if (!a[1].i) return Value::ofString(a[0].i ? "-1" : "0");
  return Value::ofString(a[0].i ? "True" : "False");
}
// The offset in a[2] is 1-based and must lie in 1 to length, or the result is 0. PosEx('a',
// 'banana', 3) searches from index 2, finds 3, and returns 4.
Value bPosEx(RunContext&, Value* a) {
  if (a[0].s.isEmpty() || a[2].i < 1 || a[2].i > a[1].s.size()) return Value::ofInt(0);
  return Value::ofInt(a[1].s.indexOf(a[0].s, a[2].i - 1) + 1);
}
Value bUpCase(RunContext&, Value* a) {
  int64_t ch = a[0].i;
  return Value::ofInt(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
}
// Floor and Ceil use Round's check against NaN and the int64 range.
Value bFloor(RunContext&, Value* a) {
  double v = std::floor(a[0].f);
  if (!(std::fabs(v) < 9.2e18)) throwRuntime("EInvalidOp", "Invalid floating point operation");
  return Value::ofInt(static_cast<int64_t>(v));
}
Value bCeil(RunContext&, Value* a) {
  double v = std::ceil(a[0].f);
  if (!(std::fabs(v) < 9.2e18)) throwRuntime("EInvalidOp", "Invalid floating point operation");
  return Value::ofInt(static_cast<int64_t>(v));
}
// Qt's case-insensitive comparison folds Unicode letters. The result is then clamped to -1, 0 or
// 1.
Value bAnsiCompareText(RunContext&, Value* a) {
  int r = QString::compare(a[0].s, a[1].s, Qt::CaseInsensitive);
  return Value::ofInt(r < 0 ? -1 : (r > 0 ? 1 : 0));
}
Value bAnsiSameText(RunContext&, Value* a) {
  return Value::ofInt(QString::compare(a[0].s, a[1].s, Qt::CaseInsensitive) == 0);
}
Value bAnsiCompareStr(RunContext&, Value* a) {
  int r = QString::compare(a[0].s, a[1].s);
  return Value::ofInt(r < 0 ? -1 : (r > 0 ? 1 : 0));
}
Value bAbsInt(RunContext&, Value* a) { return Value::ofInt(a[0].i < 0 ? -a[0].i : a[0].i); }
Value bAbsFloat(RunContext&, Value* a) { return Value::ofFloat(std::fabs(a[0].f)); }
Value bSqrInt(RunContext&, Value* a) { return Value::ofInt(a[0].i * a[0].i); }
Value bSqrFloat(RunContext&, Value* a) { return Value::ofFloat(a[0].f * a[0].f); }
// compileBuiltin hands integer Min and Max their arguments without coercion and types the result
// as int64.
Value bMinInt(RunContext&, Value* a) { return Value::ofInt(std::min(a[0].i, a[1].i)); }
Value bMaxInt(RunContext&, Value* a) { return Value::ofInt(std::max(a[0].i, a[1].i)); }
Value bMinFloat(RunContext&, Value* a) { return Value::ofFloat(std::min(a[0].f, a[1].f)); }
Value bMaxFloat(RunContext&, Value* a) { return Value::ofFloat(std::max(a[0].f, a[1].f)); }
// Tests only the obj pointer; the result is stored as 0 or 1.
Value bAssigned(RunContext&, Value* a) { return Value::ofInt(a[0].obj != nullptr); }
// Scripts have no command line: no parameters, and every ParamStr is empty.
Value bParamCount(RunContext&, Value*) { return Value::ofInt(0); }
Value bParamStr(RunContext&, Value*) { return Value::ofString(QString()); }
// Raises EAssertionFailed with a fixed message. bAssertMessage raises it with the script's text in
// a[1] instead.
Value bAssert(RunContext&, Value* a) {
  if (!a[0].i) throwRuntime("EAssertionFailed", "Assertion failed");
  return Value();
}
Value bAssertMessage(RunContext&, Value* a) {
  if (!a[0].i) throwRuntime("EAssertionFailed", a[1].s);
  return Value();
}
// Halt ends the run at once (finally parts do not run); exit code 0 is a normal end.
Value bHalt(RunContext&, Value* a) {
  // A null a, as passed by bHaltZero, means exit code 0. Halt(3) carries the message "Script
  // halted with exit code 3". The halted and catchable fields set this error apart from those
  // raised through throwRuntime.
  ScriptError e;
  e.className = "EHalt";
  e.exitCode = static_cast<int>(a ? a[0].i : 0);
  e.message = QString("Script halted with exit code %1").arg(e.exitCode);
  e.halted = true;
  e.catchable = false;
  throw e;
}
Value bHaltZero(RunContext& c, Value*) { return bHalt(c, nullptr); }
// Tests the low bit, which also works for negatives in two's complement: -3 & 1 = 1.
Value bOdd(RunContext&, Value* a) { return Value::ofInt((a[0].i & 1) != 0); }

// In-place routines: `storage` is the variable named by the first argument.
Value rIncBy(RunContext&, Expr* t, Value* v, Value* a) {
  // The sum goes through wrapInteger with the target's type before it is stored, the same step
  // IncLocal takes.
  v->i = wrapInteger(t->type, v->i + a[0].i);
  return Value();
}
Value rDecBy(RunContext&, Expr* t, Value* v, Value* a) {
  v->i = wrapInteger(t->type, v->i - a[0].i);
  return Value();
}
// Delete(s, index, count) with a 1-based index. An index outside 1 to length or a count of zero or
// less leaves s untouched. The count is clipped, so "abcdef" from 3 for 10 removes 4 characters
// and leaves "ab".
Value rDelete(RunContext& c, Expr*, Value* v, Value* a) {
  int64_t index = a[0].i;
  int64_t count = a[1].i;
  if (index >= 1 && index <= v->s.size() && count > 0) {
    if (!v->s.isDetached()) c.chargeText(v->s.size());  // shared text is copied first
    v->s.remove(index - 1, std::min<int64_t>(count, v->s.size() - index + 1));
  }
  return Value();
}
Value rInsert(RunContext& c, Expr*, Value* v, Value* a) {
  // Insert(text, s, index): the position is clamped to 1 through length+1, so 0 puts the text in
  // front and any position past the end appends it. The added length is reserved before the
  // insert.
  int64_t index = std::clamp<int64_t>(a[1].i, 1, v->s.size() + 1);
  reserveText(c, v->s, a[0].s.size(), true);
  v->s.insert(index - 1, a[0].s);
  return Value();
}
Value rSetLengthString(RunContext& c, Expr*, Value* v, Value* a) {
  // A negative length counts as 0. Growth reserves only the added characters, and the new
  // characters are spaces.
  const int64_t n = std::max<int64_t>(0, a[0].i);
  if (n > v->s.size())
    reserveText(c, v->s, n - v->s.size(), false);
  else if (!v->s.isDetached())
    c.chargeText(n);  // shared text is copied first
  v->s.resize(n, QChar(u' '));
  return Value();
}
// Builds a fresh aggregate instead of resizing in place, so any value still sharing the old one
// keeps its contents. A length of 0 stores nullptr, which is how an empty array is held.
void resizeArray(RunContext& c, const Type* type, Value* v, int64_t length) {
  const int64_t n64 = std::max<int64_t>(0, length);
  Type* elem = type->element;
  if (compactElement(elem)) {
    // Refused before anything is allocated when the array alone would not fit.
    c.charge(compactArrayBytes(n64));
    const size_t n = static_cast<size_t>(n64);
    auto fresh = std::make_shared<Aggregate>();
    fresh->compact = true;
    fresh->cells.resize(n, Cell{0});
    // When the old array is null, kept is 0, so neither copy below reads from it. An old array in
    // item form passes on the integer field of each kept item.
    const size_t kept = v->agg ? std::min(n, v->agg->size()) : 0;
    if (v->agg && v->agg->compact)
      std::copy_n(v->agg->cells.begin(), kept, fresh->cells.begin());
    else
      for (size_t k = 0; k < kept; ++k) fresh->cells[k].i = v->agg->items[k].i;
    v->agg = n ? fresh : nullptr;
    return;
  }
  // Each element kept from the old array is copied with assignValue for the element type. Each new
  // element is set up with initValue.
  c.charge(aggregateBytes(n64));
  const size_t n = static_cast<size_t>(n64);
  auto fresh = std::make_shared<Aggregate>();
  fresh->items.resize(n);
  for (size_t k = 0; k < n; ++k) {
    if (v->agg && k < v->agg->items.size())
      assignValue(elem, fresh->items[k], v->agg->items[k], &c);
    else
      initValue(elem, fresh->items[k], &c);
  }
  v->agg = n ? fresh : nullptr;
}
Value rSetLengthArray(RunContext& c, Expr* t, Value* v, Value* a) {
  resizeArray(c, t->type, v, a[0].i);
  return Value();
}
// SetLength(a, n, m): an array of n arrays of m elements each.
Value rSetLengthArray2(RunContext& c, Expr* t, Value* v, Value* a) {
  // The outer array is resized first, then each row, including rows carried over, which keep their
  // own prefix. A new length of 0 leaves the aggregate null and skips the rows.
  resizeArray(c, t->type, v, a[0].i);
  if (v->agg)
    for (Value& row : v->agg->items) resizeArray(c, t->type->element, &row, a[1].i);
  return Value();
}
// Used for LowerCase and UpperCase on a Char: only ASCII letters move, by 32.
Value bLowerChar(RunContext&, Value* a) {
  return Value::ofInt(a[0].i >= 'A' && a[0].i <= 'Z' ? a[0].i + 32 : a[0].i);
}
Value bUpperChar(RunContext&, Value* a) {
  return Value::ofInt(a[0].i >= 'a' && a[0].i <= 'z' ? a[0].i - 32 : a[0].i);
}
// Include(s, x) and Exclude(s, x): one member in or out of a set variable.
Value rInclude(RunContext& c, Expr*, Value* v, Value* a) {
  // A member outside 0 to 255 raises a range error.
  if (a[0].i < 0 || a[0].i > 255) rangeError(QString::number(a[0].i));
  // Copy-on-write: a null or shared bit set is replaced by a fresh copy before the change, so
  // other values holding the old set do not see the new member.
  if (!v->agg || v->agg.use_count() > 1) {  // the set may share its bits with another value
    auto copy = newAggregate(&c, 0);
    if (v->agg) copy->bits = v->agg->bits;
    v->agg = std::move(copy);
  }
  v->agg->bits.set(static_cast<size_t>(a[0].i));
  return Value();
}
Value rExclude(RunContext& c, Expr*, Value* v, Value* a) {
  // A member outside 0 to 255 cannot be in the set, so it is ignored rather than reported.
  if (a[0].i < 0 || a[0].i > 255) return Value();
  if (!v->agg || v->agg.use_count() > 1) {
    auto copy = newAggregate(&c, 0);
    if (v->agg) copy->bits = v->agg->bits;
    v->agg = std::move(copy);
  }
  v->agg->bits.reset(static_cast<size_t>(a[0].i));
  return Value();
}
Value rFreeAndNil(RunContext& c, Expr*, Value* v, Value*) {
  // The object is released only once. On a second call, or on an object already marked freed, only
  // the variable is cleared.
  if (v->obj && !v->obj->freed) {
    v->obj->release();
    v->obj->freed = true;
  }
  (void)c;
  v->obj = nullptr;
  return Value();
}

// Length of a string. An assignable argument is read through ref; any other argument is evaluated
// with s().
struct StringLength : Expr {
  Expr* a = nullptr;
  int64_t i(RunContext& c) override {
    if (a->assignable()) return a->ref(c)->s.size();
    return a->s(c).size();
  }
};
// A null aggregate counts as 0 elements. With offset -1 this yields High, so an empty array has
// High -1.
struct ArrayLength : Expr {
  Expr* a = nullptr;
  int64_t offset = 0;  // High = Length - 1
  int64_t i(RunContext& c) override {
    Value v = a->v(c);
    return (v.agg ? static_cast<int64_t>(v.agg->size()) : 0) + offset;
  }
};
// Succ and Pred: step is +1 or -1, and the node keeps the argument's type.
struct OrdStep : Expr {
  Expr* a = nullptr;
  int64_t step = 1;
  int64_t i(RunContext& c) override { return a->i(c) + step; }
};
// Writes straight to the frame slot c.fp[slot], with a step whose sign is fixed at compile time,
// so Dec(i, 3) becomes step -3.
struct IncLocal : Expr {  // Inc(i) on a local integer, the common case in loops
  int slot = 0;
  int64_t step = 1;
  Type* varType = nullptr;
  int64_t i(RunContext& c) override {
    c.fp[slot].i = wrapInteger(varType, c.fp[slot].i + step);
    return 0;
  }
  void run(RunContext& c) override { i(c); }
  Value v(RunContext& c) override {
    i(c);
    return Value();
  }
  bool isCall() const override { return true; }
};

// One row per routine whose checking is fully described by letters. params must equal the number
// of letters in types, which has room for four letters and the terminator.
struct Simple {
  const char* name;
  BuiltinFn fn;
  int params;
  char types[5];  // i integer, f float, s string, c char, a array of const, r replace flags, 6 int64
  char result;    // same letters, v none, b boolean
};

// Names are lower case and compared exactly, both here and in isBuiltinRoutine. "ansipos" shares
// bPos with "pos".
const Simple kSimple[] = {
    {"inttostr", bIntToStr, 1, "6", 's'},
    {"uinttostr", bUIntToStr, 1, "6", 's'},
    {"strtoint", bStrToInt, 1, "s", 'i'},
    {"strtoint64", bStrToInt64, 1, "s", '6'},
    {"strtointdef", bStrToIntDef, 2, "si", 'i'},
    {"floattostr", bFloatToStr, 1, "f", 's'},
    {"strtofloat", bStrToFloat, 1, "s", 'f'},
    {"strtofloatdef", bStrToFloatDef, 2, "sf", 'f'},
    {"format", bFormat, 2, "sa", 's'},
    {"uppercase", bUpperCase, 1, "s", 's'},
    {"lowercase", bLowerCase, 1, "s", 's'},
    {"ansiuppercase", bAnsiUpperCase, 1, "s", 's'},
    {"ansilowercase", bAnsiLowerCase, 1, "s", 's'},
    {"trim", bTrim, 1, "s", 's'},
    {"trimleft", bTrimLeft, 1, "s", 's'},
    {"trimright", bTrimRight, 1, "s", 's'},
    {"stringreplace", bStringReplace, 4, "sssr", 's'},
    {"pos", bPos, 2, "ss", 'i'},
    {"round", bRound, 1, "f", '6'},
    {"trunc", bTrunc, 1, "f", '6'},
    {"randomize", bRandomize, 0, "", 'v'},
    {"now", bNow, 0, "", 'f'},
    {"date", bDate, 0, "", 'f'},
    {"time", bTime, 0, "", 'f'},
    {"datetostr", bDateToStr, 1, "f", 's'},
    {"timetostr", bTimeToStr, 1, "f", 's'},
    {"datetimetostr", bDateTimeToStr, 1, "f", 's'},
    {"formatdatetime", bFormatDateTime, 2, "sf", 's'},
    {"encodedate", bEncodeDate, 3, "iii", 'f'},
    {"encodetime", bEncodeTime, 4, "iiii", 'f'},
    {"fileexists", bFileExists, 1, "s", 'b'},
    {"sqrt", bSqrt, 1, "f", 'f'},
    {"sin", bSin, 1, "f", 'f'},
    {"cos", bCos, 1, "f", 'f'},
    {"exp", bExp, 1, "f", 'f'},
    {"ln", bLn, 1, "f", 'f'},
    {"frac", bFrac, 1, "f", 'f'},
    {"int", bInt, 1, "f", 'f'},
    {"pi", bPi, 0, "", 'f'},
    {"comparetext", bCompareText, 2, "ss", 'i'},
    {"comparestr", bCompareStr, 2, "ss", 'i'},
    {"sametext", bSameText, 2, "ss", 'b'},
    {"quotedstr", bQuotedStr, 1, "s", 's'},
    {"stringofchar", bStringOfChar, 2, "ci", 's'},
    {"odd", bOdd, 1, "6", 'b'},
    {"posex", bPosEx, 3, "ssi", 'i'},
    {"ansipos", bPos, 2, "ss", 'i'},
    {"upcase", bUpCase, 1, "c", 'c'},
    {"floor", bFloor, 1, "f", '6'},
    {"ceil", bCeil, 1, "f", '6'},
    {"ansicomparetext", bAnsiCompareText, 2, "ss", 'i'},
    {"ansisametext", bAnsiSameText, 2, "ss", 'b'},
    {"ansicomparestr", bAnsiCompareStr, 2, "ss", 'i'},
    {"paramcount", bParamCount, 0, "", 'i'},
    {"paramstr", bParamStr, 1, "i", 's'},
};

// Routines compileBuiltin checks with code of its own instead of a kSimple row. This list only
// answers isBuiltinRoutine.
const QStringList& specialNames() {
  static const QStringList names = {"length", "setlength", "copy",     "delete",     "insert",   "chr",
                                    "ord",    "inc",       "dec",      "high",       "low",      "abs",
                                    "sqr",    "random",    "assigned", "freeandnil", "succ",     "pred",
                                    "min",    "max",       "inttohex", "sizeof",     "booltostr", "fillchar",
                                    "move",   "assert",    "halt",     "include",    "exclude"};
  return names;
}

}  // namespace

// True for a kSimple row, a special name, a conversion or a library routine. The comparison is
// exact, so only lower-case names match.
bool isBuiltinRoutine(const QString& name) {
  for (const Simple& s : kSimple)
    if (name == QLatin1String(s.name)) return true;
  return specialNames().contains(name) || isConversionRoutine(name) || isLibraryRoutine(name);
}

// Conversions, library routines and the special forms (one-argument IntToHex, two-argument PosEx,
// unsigned IntToStr, Char LowerCase and UpperCase) are tried before the kSimple loop, because that
// loop demands the exact row arity. A name nothing matches ends in "Unknown identifier".
Expr* Compiler::compileBuiltin(const QString& name, std::vector<Expr*>& args, const Token& t) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  // Maps a kSimple letter to its type. 'r' is looked up by the name treplaceflags, and 'v' or any
  // unknown letter gives void.
  auto typeOf = [&](char letter) -> Type* {
    switch (letter) {
      case 'i': return bt.integer;
      case '6': return bt.int64;
      case 'f': return bt.flt;
      case 's': return bt.string;
      case 'c': return bt.chr;
      case 'a': return bt.constArray;
      case 'b': return bt.boolean;
      case 'r': return namedType("treplaceflags");
      default: return bt.voidType;
    }
  };
  // Checks the arity and also rejects a bare type name as an argument, except for High, Low and
  // SizeOf.
  auto argCount = [&](size_t lo, size_t hi) {
    if (args.size() < lo || args.size() > hi) error(QString("Wrong number of arguments for '%1'").arg(t.spelling), t);
    for (Expr* a : args)
      if (dynamic_cast<TypeRefExpr*>(a) && name != "high" && name != "low" && name != "sizeof")
        error("Type name is not allowed here", t);
  };
  // Copies args as they stand at the call, so coercions must be done before simple is invoked.
  auto simple = [&](BuiltinFn fn, Type* result) {
    BuiltinExpr* b = program_->expr<BuiltinExpr>(t.line, t.column, result);
    b->fn = fn;
    b->args = args;
    return b;
  };
  // The first argument must be assignable. The node has void type, and the remaining arguments
  // travel in rest.
  auto refCall = [&](RefBuiltinFn fn, Expr* target, std::vector<Expr*> rest) {
    if (!target->assignable()) error("Variable expected", t);
    RefBuiltinExpr* r = program_->expr<RefBuiltinExpr>(t.line, t.column, bt.voidType);
    r->fn = fn;
    r->target = target;
    r->args = std::move(rest);
    return r;
  };
  if (isConversionRoutine(name)) return compileConversion(name, args, t);
  if (isLibraryRoutine(name)) return compileLibraryRoutine(name, args, t);
  if (name == "inttohex" && args.size() == 1) return compileIntToHexOfType(args, t);
  // A two-argument PosEx gets an offset of 1 appended, and the three-parameter kSimple row then
  // checks it.
  if (name == "posex" && args.size() == 2) args.push_back(constant(bt.integer, Value::ofInt(1), t));
  if ((name == "inttostr" || name == "uinttostr") && args.size() == 1 && args[0]->type->bits == 64 &&
      args[0]->type->isUnsigned)
    return simple(bUIntToStr, bt.string);
  if ((name == "lowercase" || name == "uppercase") && args.size() == 1 && args[0]->type->kind == TypeKind::Char) {
    BuiltinExpr* b = simple(name == "lowercase" ? bLowerChar : bUpperChar, bt.chr);  // of a Char, a Char
    return args[0]->isConstant() ? fold(b) : b;
  }
  if (name == "fillchar" || name == "move") return compileFillOrMove(name, args, t);
  if (name == "assert") {
    argCount(1, 2);
    args[0] = coerce(args[0], bt.boolean, t);
    if (args.size() == 2) args[1] = coerce(args[1], bt.string, t);
    return simple(args.size() == 2 ? bAssertMessage : bAssert, bt.voidType);
  }
  if (name == "halt") {
    argCount(0, 1);
    if (args.empty()) return simple(bHaltZero, bt.voidType);
    args[0] = coerce(args[0], bt.int64, t);
    return simple(bHalt, bt.voidType);
  }
  // Each argument is coerced to its letter's type. A call is folded only when it is in foldable
  // and has at least one argument, all of them constant, so Pi, Now and Random still run on each
  // call.
  for (const Simple& s : kSimple) {
    if (name != QLatin1String(s.name)) continue;
    argCount(static_cast<size_t>(s.params), static_cast<size_t>(s.params));
    for (size_t k = 0; k < args.size(); ++k) args[k] = coerce(args[k], typeOf(s.types[k]), t);
    // The arithmetic functions of constants are constants (const W = Trunc(Ln(99) / Ln(10)) + 1).
    static const QStringList foldable = {"sqrt", "sin",   "cos",   "exp",   "ln",  "frac",
                                         "int",  "trunc", "round", "floor", "ceil"};
    const bool constantArgs =
        !args.empty() && std::all_of(args.begin(), args.end(), [](Expr* a) { return a->isConstant(); });
    if (constantArgs && foldable.contains(name)) return fold(simple(s.fn, typeOf(s.result)));
    return simple(s.fn, typeOf(s.result));
  }
  // Length of a string folds when the string is constant. A static array gives a constant from its
  // bounds, so array[1..10] yields 10. Dynamic and const arrays are measured when the program
  // runs.
  if (name == "length") {
    argCount(1, 1);
    Expr* a = args[0];
    if (a->type->isStringLike()) {
      StringLength* n = program_->expr<StringLength>(t.line, t.column, bt.integer);
      n->a = coerce(a, bt.string, t);
      return a->isConstant() ? fold(n) : n;
    }
    if (a->type->kind == TypeKind::StaticArray)
      return constant(bt.integer, Value::ofInt(a->type->high - a->type->low + 1), t);
    if (a->type->kind == TypeKind::DynArray || a->type->kind == TypeKind::ConstArray) {
      ArrayLength* n = program_->expr<ArrayLength>(t.line, t.column, bt.integer);
      n->a = a;
      return n;
    }
    error("String or array expected", t);
  }
  // A static array gives its bound as a constant of its index type. For strings Low is 1 and High
  // is the length. For dynamic and const arrays Low is 0 and High is the length minus 1, measured
  // when the program runs.
  if (name == "high" || name == "low") {
    argCount(1, 1);
    Expr* a = args[0];
    Type* at = a->type;
    const bool high = name == "high";
    if (at->kind == TypeKind::StaticArray)
      return constant(at->indexType ? at->indexType : bt.integer, Value::ofInt(high ? at->high : at->low), t);
    if (at->kind == TypeKind::DynArray || at->kind == TypeKind::ConstArray || at->kind == TypeKind::String) {
      if (dynamic_cast<TypeRefExpr*>(a)) error("Variable expected", t);
      if (!high) return constant(bt.integer, Value::ofInt(at->kind == TypeKind::String ? 1 : 0), t);
      if (at->kind == TypeKind::String) {
        StringLength* n = program_->expr<StringLength>(t.line, t.column, bt.integer);
        n->a = a;
        return n;
      }
      ArrayLength* n = program_->expr<ArrayLength>(t.line, t.column, bt.integer);
      n->a = a;
      n->offset = -1;
      return n;
    }
    if (at->isOrdinal()) {
      int64_t lo = at->low, hi = at->high;
      // An integer type with both bounds 0 takes its range from its bit width: 8-bit unsigned
      // gives 0 to 255, 16-bit signed gives -32768 to 32767, and a 64-bit unsigned High is stored
      // as -1, all bits set. A Char with high 0 spans 0 to 0xFFFF.
      if (at->kind == TypeKind::Integer && at->low == 0 && at->high == 0) {
        if (at->isUnsigned) {
          lo = 0;
          hi = at->bits >= 64 ? -1 : static_cast<int64_t>((1ULL << at->bits) - 1);  // UInt64: all bits set
        } else {
          lo = at->bits >= 64 ? INT64_MIN : -(int64_t{1} << (at->bits - 1));
          hi = at->bits >= 64 ? INT64_MAX : (int64_t{1} << (at->bits - 1)) - 1;
        }
      } else if (at->kind == TypeKind::Char && at->high == 0) {
        lo = 0;
        hi = 0xFFFF;
      } else if (at->kind == TypeKind::Boolean) {
        lo = 0;
        hi = 1;
      }
      return constant(at, Value::ofInt(high ? hi : lo), t);
    }
    error("Ordinal type, array or string expected", t);
  }
  if (name == "sizeof") {
    argCount(1, 1);
    // The size is a compile-time constant from storageSize of the argument's type.
    return constant(bt.integer, Value::ofInt(storageSize(args[0]->type)), t);
  }
  if (name == "copy") {
    argCount(2, 3);
    args[0] = coerce(args[0], bt.string, t);
    for (size_t k = 1; k < args.size(); ++k) args[k] = coerce(args[k], bt.int64, t);
    // Three arguments pick bCopy. Two pick bCopy2, which copies to the end.
    return simple(args.size() == 3 ? bCopy : bCopy2, bt.string);
  }
  if (name == "chr") {
    argCount(1, 1);
    // Chr coerces its argument to int64 and retypes the value as Char; a constant argument is
    // folded.
    RetypeExpr* r = program_->expr<RetypeExpr>(t.line, t.column, bt.chr);
    r->a = coerce(args[0], bt.int64, t);
    return r->a->isConstant() ? fold(r) : r;
  }
  if (name == "ord") {
    argCount(1, 1);
    if (!args[0]->type->isOrdinal()) error("Ordinal expression expected", t);
    RetypeExpr* r = program_->expr<RetypeExpr>(t.line, t.column, bt.int64);
    r->a = args[0];
    return args[0]->isConstant() ? fold(r) : r;
  }
  if (name == "succ" || name == "pred") {
    argCount(1, 1);
    if (!args[0]->type->isOrdinal()) error("Ordinal expression expected", t);
    OrdStep* n = program_->expr<OrdStep>(t.line, t.column, args[0]->type);
    n->a = args[0];
    n->step = name == "succ" ? 1 : -1;
    return args[0]->isConstant() ? fold(n) : n;
  }
  if (name == "inc" || name == "dec") {
    argCount(1, 2);
    Expr* target = args[0];
    // Inc(s[i]) and Dec(s[i]) step one character of the string through StringCharStep, with down
    // set for Dec.
    if (auto* si = dynamic_cast<StringIndex*>(target)) {  // Inc(s[i]): a character of a string
      if (!si->base->assignable()) error("Variable expected", t);
      Expr* by = args.size() == 2 ? coerce(args[1], bt.int64, t) : constant(bt.int64, Value::ofInt(1), t);
      StringCharStep* n = program_->expr<StringCharStep>(t.line, t.column, bt.voidType);
      n->base = si->base;
      n->index = si->index;
      n->by = by;
      n->down = name == "dec";
      return n;
    }
    if (!target->type->isOrdinal()) error("Ordinal variable expected", t);
    Expr* by = args.size() == 2 ? coerce(args[1], bt.int64, t) : constant(bt.int64, Value::ofInt(1), t);
    // A local variable with a constant step becomes IncLocal. Every other target goes through
    // rIncBy or rDecBy.
    if (auto* lv = dynamic_cast<LocalVar*>(target); lv && by->isConstant()) {
      IncLocal* n = program_->expr<IncLocal>(t.line, t.column, bt.voidType);
      n->slot = lv->slot;
      n->varType = lv->type;
      n->step = static_cast<ConstExpr*>(by)->value.i * (name == "inc" ? 1 : -1);
      return n;
    }
    return refCall(name == "inc" ? rIncBy : rDecBy, target, {by});
  }
  if (name == "delete") {
    argCount(3, 3);
    if (args[0]->type->kind != TypeKind::String) error("String variable expected", t);
    return refCall(rDelete, args[0], {coerce(args[1], bt.int64, t), coerce(args[2], bt.int64, t)});
  }
  if (name == "insert") {
    argCount(3, 3);
    if (args[1]->type->kind != TypeKind::String) error("String variable expected", t);
    // Insert's target is its second argument, Insert(text, s, index), unlike Delete, where the
    // string comes first.
    return refCall(rInsert, args[1], {coerce(args[0], bt.string, t), coerce(args[2], bt.int64, t)});
  }
  if (name == "setlength") {
    argCount(2, 3);
    Expr* len = coerce(args[1], bt.int64, t);
    if (args[0]->type->openArray) error("The length of an open array parameter cannot be changed", t);
    // A dynamic array with two arguments returns above, so reaching the two-dimensional case means
    // three arguments and args[2] exists. A string given three arguments falls through to the
    // error.
    if (args[0]->type->kind == TypeKind::String && args.size() == 2) return refCall(rSetLengthString, args[0], {len});
    if (args[0]->type->kind == TypeKind::DynArray && args.size() == 2)
      return refCall(rSetLengthArray, args[0], {len});
    if (args[0]->type->kind == TypeKind::DynArray && args[0]->type->element->kind == TypeKind::DynArray)
      return refCall(rSetLengthArray2, args[0], {len, coerce(args[2], bt.int64, t)});
    error(args.size() == 3 ? "Two-dimensional dynamic array variable expected"
                           : "String or dynamic array variable expected",
          t);
  }
  if (name == "include" || name == "exclude") {
    argCount(2, 2);
    Type* st = args[0]->type;
    if (st->kind != TypeKind::Set) error("Set variable expected", t);
    // An integer member is accepted for a set of any integer element type even when
    // assignCompatible refuses it. The member is then retyped to int64 for rInclude and rExclude.
    if (st->element && !assignCompatible(st->element, args[1]->type, args[1]) &&
        !(st->element->kind == TypeKind::Integer && args[1]->type->kind == TypeKind::Integer))
      error(QString("Incompatible types: got '%1' expected '%2'").arg(typeName(args[1]->type), typeName(st->element)), t);
    if (!args[1]->type->isOrdinal()) error("Ordinal expression expected", t);
    RetypeExpr* member = program_->expr<RetypeExpr>(t.line, t.column, bt.int64);
    member->a = args[1];
    return refCall(name == "include" ? rInclude : rExclude, args[0], {member});
  }
  if (name == "freeandnil") {
    argCount(1, 1);
    if (args[0]->type->kind != TypeKind::Class) error("Object variable expected", t);
    return refCall(rFreeAndNil, args[0], {});
  }
  if (name == "assigned") {
    argCount(1, 1);
    TypeKind k = args[0]->type->kind;
    // Accepts class, pointer, nil and procedural values.
    if (k != TypeKind::Class && k != TypeKind::Pointer && k != TypeKind::Nil && k != TypeKind::Procedural)
      error("Object expected", t);
    return simple(bAssigned, bt.boolean);
  }
  if (name == "abs" || name == "sqr") {
    argCount(1, 1);
    const bool isFloat = args[0]->type->kind == TypeKind::Float;
    if (!args[0]->type->isNumeric()) error("Number expected", t);
    // Abs keeps an integer argument's own type. Sqr of an integer is typed int64. Neither coerces
    // its argument.
    if (name == "abs") return simple(isFloat ? bAbsFloat : bAbsInt, isFloat ? bt.flt : args[0]->type);
    return simple(isFloat ? bSqrFloat : bSqrInt, isFloat ? bt.flt : bt.int64);
  }
  if (name == "min" || name == "max") {
    argCount(2, 2);
    if (!args[0]->type->isNumeric() || !args[1]->type->isNumeric()) error("Number expected", t);
    // If either argument is a float, both are coerced to float. Otherwise the integer routine runs
    // on the arguments as given.
    const bool isFloat = args[0]->type->kind == TypeKind::Float || args[1]->type->kind == TypeKind::Float;
    if (isFloat) {
      args[0] = coerce(args[0], bt.flt, t);
      args[1] = coerce(args[1], bt.flt, t);
      return simple(name == "min" ? bMinFloat : bMaxFloat, bt.flt);
    }
    return simple(name == "min" ? bMinInt : bMaxInt, bt.int64);
  }
  if (name == "random") {
    argCount(0, 1);
    // With no argument the result is a float in [0, 1). With one, it is an integer below that
    // bound.
    if (args.empty()) return simple(bRandomFloat, bt.flt);
    args[0] = coerce(args[0], bt.int64, t);
    return simple(bRandomInt, bt.integer);
  }
  if (name == "booltostr") {
    argCount(1, 2);
    args[0] = coerce(args[0], bt.boolean, t);
    if (args.size() == 2) args[1] = coerce(args[1], bt.boolean, t);
    return simple(args.size() == 2 ? bBoolToStrWords : bBoolToStr, bt.string);
  }
  if (name == "inttohex") {
    argCount(2, 2);
    // The width is read before the coercion, since after coercing to int64 every argument would
    // have 64 bits.
    bool is64 = args[0]->type->bits == 64;
    args[0] = coerce(args[0], bt.int64, t);
    args[1] = coerce(args[1], bt.integer, t);
    return simple(is64 ? bIntToHex64 : bIntToHex32, bt.string);
  }
  // Reached only by names that matched none of the branches above.
  error(QString("Unknown identifier '%1'").arg(t.spelling), t);
}

}  // namespace zorva::scripting
