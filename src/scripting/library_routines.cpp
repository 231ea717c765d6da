// Routines of SysUtils, StrUtils, DateUtils and the System unit's bit helpers that scripts
// written for Delphi reach for: date arithmetic, text tests, hexadecimal text, byte order and
// bit counts. They behave as Free Pascal's do in Delphi mode.
#include "scripting/library_routines.h"

#include "scripting/class_builder.h"
#include "scripting/class_nodes.h"
#include "scripting/compiler.h"
#include "scripting/text_functions.h"

#include <QDate>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

namespace zorva::scripting {

namespace {

// The date part of a TDateTime (days since 1899-12-30; a negative value's fraction is its time).
QDate dateOf(double dt) {
  static const QDate epoch(1899, 12, 30);
  return epoch.addDays(static_cast<qint64>(std::trunc(dt)));
}

bool leapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int64_t daysInAMonth(int64_t y, int64_t m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) throwRuntime("EConvertError", QString("%1 is not a valid month").arg(m));
  return days[m - 1] + (m == 2 && leapYear(y) ? 1 : 0);
}

Value bIsLeapYear(RunContext&, Value* a) { return Value::ofInt(leapYear(a[0].i)); }
Value bDaysInAMonth(RunContext&, Value* a) { return Value::ofInt(daysInAMonth(a[0].i, a[1].i)); }
Value bDaysInMonth(RunContext&, Value* a) {
  const QDate d = dateOf(a[0].f);
  return Value::ofInt(daysInAMonth(d.year(), d.month()));
}
Value bDaysInAYear(RunContext&, Value* a) { return Value::ofInt(leapYear(a[0].i) ? 366 : 365); }
Value bDaysInYear(RunContext&, Value* a) { return Value::ofInt(leapYear(dateOf(a[0].f).year()) ? 366 : 365); }
// DayOfWeek counts from Sunday = 1; DayOfTheWeek from Monday = 1 (ISO).
Value bDayOfWeek(RunContext&, Value* a) { return Value::ofInt(dateOf(a[0].f).dayOfWeek() % 7 + 1); }
Value bDayOfTheWeek(RunContext&, Value* a) { return Value::ofInt(dateOf(a[0].f).dayOfWeek()); }
Value bYearOf(RunContext&, Value* a) { return Value::ofInt(dateOf(a[0].f).year()); }
Value bMonthOf(RunContext&, Value* a) { return Value::ofInt(dateOf(a[0].f).month()); }
Value bDayOf(RunContext&, Value* a) { return Value::ofInt(dateOf(a[0].f).day()); }

// LastDelimiter(delimiters, s): the position of the last character of `s` that is one of
// `delimiters`, 0 when there is none.
Value bLastDelimiter(RunContext&, Value* a) {
  const QString& s = a[1].s;
  for (qsizetype k = s.size() - 1; k >= 0; --k)
    if (a[0].s.contains(s[k])) return Value::ofInt(k + 1);
  return Value::ofInt(0);
}
// The StrUtils tests: Text ignores the case of ASCII and other letters, Str does not. An
// empty part is contained in nothing, but every text starts and ends with it.
Value bContainsText(RunContext&, Value* a) {
  return Value::ofInt(!a[1].s.isEmpty() && a[0].s.contains(a[1].s, Qt::CaseInsensitive));
}
Value bContainsStr(RunContext&, Value* a) { return Value::ofInt(!a[1].s.isEmpty() && a[0].s.contains(a[1].s)); }
Value bStartsText(RunContext&, Value* a) { return Value::ofInt(a[1].s.startsWith(a[0].s, Qt::CaseInsensitive)); }
Value bEndsText(RunContext&, Value* a) { return Value::ofInt(a[1].s.endsWith(a[0].s, Qt::CaseInsensitive)); }
Value bStartsStr(RunContext&, Value* a) { return Value::ofInt(a[1].s.startsWith(a[0].s)); }
Value bEndsStr(RunContext&, Value* a) { return Value::ofInt(a[1].s.endsWith(a[0].s)); }

// Bit helpers over the argument's storage: the bits a value of its size holds.
uint64_t maskOf(int bits) { return bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1; }
template <int Bits>
Value bPopCnt(RunContext&, Value* a) {
  return Value::ofInt(std::popcount(static_cast<uint64_t>(a[0].i) & maskOf(Bits)));
}
// Bsr/Bsf: the index of the highest / lowest set bit, 255 when none is.
template <int Bits>
Value bBsr(RunContext&, Value* a) {
  const uint64_t v = static_cast<uint64_t>(a[0].i) & maskOf(Bits);
  return Value::ofInt(v ? 63 - std::countl_zero(v) : 255);
}
template <int Bits>
Value bBsf(RunContext&, Value* a) {
  const uint64_t v = static_cast<uint64_t>(a[0].i) & maskOf(Bits);
  return Value::ofInt(v ? std::countr_zero(v) : 255);
}
template <int Bits>
Value bSwapEndian(RunContext&, Value* a) {
  uint64_t v = static_cast<uint64_t>(a[0].i);
  uint64_t out = 0;
  for (int k = 0; k < Bits / 8; ++k) out = (out << 8) | ((v >> (8 * k)) & 0xFF);
  return Value::ofInt(static_cast<int64_t>(out));
}
template <int Digits>
Value bIntToHexOf(RunContext&, Value* a) {
  return Value::ofString(intToHex(a[0].i & static_cast<int64_t>(maskOf(Digits * 4)), Digits, Digits > 8));
}

// ---- time stamps: a TDateTime as milliseconds counted from 1899-12-30 00:00 ----
constexpr int64_t kMsPerDay = 86400000;

// The day and the milliseconds into it; a negative value's fraction is its time of day.
int64_t stampOf(double dt) {
  if (!std::isfinite(dt) || std::fabs(dt) > 3e6) throwRuntime("EConvertError", "Invalid date/time value");
  const double days = std::trunc(dt);
  const int64_t ms = std::llround(std::fabs(dt - days) * kMsPerDay);
  return static_cast<int64_t>(days) * kMsPerDay + (dt < 0 ? ms : ms);
}
double dateTimeOfStamp(int64_t stamp) {
  int64_t days = stamp / kMsPerDay;
  int64_t ms = stamp % kMsPerDay;
  if (ms < 0) {
    days -= 1;
    ms += kMsPerDay;
  }
  const double t = static_cast<double>(ms) / kMsPerDay;
  return days < 0 ? static_cast<double>(days) - t : static_cast<double>(days) + t;
}
// The time of day of a TDateTime in milliseconds.
int64_t msOfDay(double dt) {
  const int64_t ms = std::llround(std::fabs(dt - std::trunc(dt)) * kMsPerDay);
  return std::min(ms, kMsPerDay - 1);
}
double composeDateTime(double date, double time) {
  return date < 0 ? std::trunc(date) - std::fabs(time - std::trunc(time)) : std::trunc(date) + std::fabs(time - std::trunc(time));
}
double dateValue(const QDate& d) {
  static const QDate epoch(1899, 12, 30);
  return static_cast<double>(epoch.daysTo(d));
}

Value bIncDay(RunContext&, Value* a) { return Value::ofFloat(a[0].f + static_cast<double>(a[1].i)); }
Value bIncWeek(RunContext&, Value* a) { return Value::ofFloat(a[0].f + 7.0 * static_cast<double>(a[1].i)); }
template <int64_t Ms>
Value bIncBy(RunContext&, Value* a) {
  return Value::ofFloat(dateTimeOfStamp(stampOf(a[0].f) + a[1].i * Ms));
}
// IncMonth: the same day in the month so many months on, or that month's last day.
double incMonth(double dt, int64_t months) {
  const QDate d = dateOf(dt);
  int64_t m = d.year() * 12 + (d.month() - 1) + months;
  const int64_t y = m >= 0 ? m / 12 : -((-m + 11) / 12);
  m = m - y * 12 + 1;
  if (y < 1 || y > 9999) throwRuntime("EConvertError", "Invalid date/time value");
  const int64_t day = std::min<int64_t>(d.day(), daysInAMonth(y, m));
  return composeDateTime(encodeDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day)), dt);
}
Value bIncMonth(RunContext&, Value* a) { return Value::ofFloat(incMonth(a[0].f, a[1].i)); }
Value bIncYear(RunContext&, Value* a) { return Value::ofFloat(incMonth(a[0].f, 12 * a[1].i)); }
// The whole units between two moments, half a millisecond counted up.
template <int64_t PerDay>
Value bUnitsBetween(RunContext&, Value* a) {
  const double span = std::fabs(a[0].f - a[1].f) + 0.5 / kMsPerDay;
  return Value::ofInt(static_cast<int64_t>(std::trunc(span * static_cast<double>(PerDay))));
}
Value bHourOf(RunContext&, Value* a) { return Value::ofInt(msOfDay(a[0].f) / 3600000); }
Value bMinuteOf(RunContext&, Value* a) { return Value::ofInt(msOfDay(a[0].f) / 60000 % 60); }
Value bSecondOf(RunContext&, Value* a) { return Value::ofInt(msOfDay(a[0].f) / 1000 % 60); }
Value bMilliSecondOf(RunContext&, Value* a) { return Value::ofInt(msOfDay(a[0].f) % 1000); }
// Seven arguments: more than a BuiltinExpr holds, so declared by its heading.
Value rEncodeDateTime(RunContext&, std::vector<Value>& a) {
  const double date = encodeDate(static_cast<int>(a[0].i), static_cast<int>(a[1].i), static_cast<int>(a[2].i));
  const double time =
      encodeTime(static_cast<int>(a[3].i), static_cast<int>(a[4].i), static_cast<int>(a[5].i), static_cast<int>(a[6].i));
  return Value::ofFloat(composeDateTime(date, time));
}
Value bStartOfTheMonth(RunContext&, Value* a) {
  const QDate d = dateOf(a[0].f);
  return Value::ofFloat(dateValue(QDate(d.year(), d.month(), 1)));
}
constexpr double kLastMs = static_cast<double>(kMsPerDay - 1) / kMsPerDay;
Value bEndOfTheMonth(RunContext&, Value* a) {
  const QDate d = dateOf(a[0].f);
  return Value::ofFloat(composeDateTime(dateValue(QDate(d.year(), d.month(), d.daysInMonth())), kLastMs));
}
Value bStartOfTheYear(RunContext&, Value* a) { return Value::ofFloat(dateValue(QDate(dateOf(a[0].f).year(), 1, 1))); }
Value bEndOfTheYear(RunContext&, Value* a) {
  return Value::ofFloat(composeDateTime(dateValue(QDate(dateOf(a[0].f).year(), 12, 31)), kLastMs));
}
Value bStartOfTheDay(RunContext&, Value* a) { return Value::ofFloat(std::trunc(a[0].f)); }
Value bEndOfTheDay(RunContext&, Value* a) { return Value::ofFloat(composeDateTime(a[0].f, kLastMs)); }
Value bFormatFloat(RunContext&, Value* a) { return Value::ofString(formatFloat(a[0].s, a[1].f)); }
// CharInSet: a character past the set's 256 members is in none.
Value bCharInSet(RunContext&, Value* a) {
  return Value::ofInt(a[0].i >= 0 && a[0].i < 256 && a[1].agg && a[1].agg->bits.test(static_cast<size_t>(a[0].i)));
}

Value bFloatToStrF(RunContext&, Value* a) {
  return Value::ofString(floatToStrF(a[0].f, static_cast<int>(a[1].i), static_cast<int>(a[2].i), static_cast<int>(a[3].i)));
}
Value bCurrToStr(RunContext&, Value* a) { return Value::ofString(currToStr(a[0].f)); }

// TryStrToDWord(s, v): the number into `v` and True; on a text that is not a number or is
// negative, False and `v` 0. Like Free Pascal, a number past 32 bits wraps.
Value rTryStrToDWord(RunContext&, Expr*, Value* v, Value* a) {
  const std::optional<int64_t> n = parseInteger(a[0].s);
  const bool ok = n && *n >= 0;
  v->i = ok ? static_cast<int64_t>(static_cast<uint32_t>(*n)) : 0;
  return Value::ofInt(ok);
}

struct LibraryFunction {
  const char* name;
  BuiltinFn fn;
  // i integer, 6 Int64, f float, s string, e TFloatFormat, c Char, S set of Char; after a '|'
  // the parameters that may be left out (they are then 1)
  const char* params;
  char result;  // i integer, 6 Int64, b Boolean, s string, f float
};

const LibraryFunction kRoutines[] = {
    {"formatfloat", bFormatFloat, "sf", 's'},
    {"charinset", bCharInSet, "cS", 'b'},
    {"incday", bIncDay, "f|6", 'f'},
    {"incweek", bIncWeek, "f|6", 'f'},
    {"inchour", bIncBy<3600000>, "f|6", 'f'},
    {"incminute", bIncBy<60000>, "f|6", 'f'},
    {"incsecond", bIncBy<1000>, "f|6", 'f'},
    {"incmillisecond", bIncBy<1>, "f|6", 'f'},
    {"incmonth", bIncMonth, "f|6", 'f'},
    {"incyear", bIncYear, "f|6", 'f'},
    {"daysbetween", bUnitsBetween<1>, "ff", '6'},
    {"hoursbetween", bUnitsBetween<24>, "ff", '6'},
    {"minutesbetween", bUnitsBetween<1440>, "ff", '6'},
    {"secondsbetween", bUnitsBetween<86400>, "ff", '6'},
    {"millisecondsbetween", bUnitsBetween<kMsPerDay>, "ff", '6'},
    {"hourof", bHourOf, "f", 'i'},
    {"minuteof", bMinuteOf, "f", 'i'},
    {"secondof", bSecondOf, "f", 'i'},
    {"millisecondof", bMilliSecondOf, "f", 'i'},
    {"startofthemonth", bStartOfTheMonth, "f", 'f'},
    {"endofthemonth", bEndOfTheMonth, "f", 'f'},
    {"startoftheyear", bStartOfTheYear, "f", 'f'},
    {"endoftheyear", bEndOfTheYear, "f", 'f'},
    {"startoftheday", bStartOfTheDay, "f", 'f'},
    {"endoftheday", bEndOfTheDay, "f", 'f'},
    {"floattostrf", bFloatToStrF, "feii", 's'},
    {"currtostr", bCurrToStr, "f", 's'},
    {"isleapyear", bIsLeapYear, "i", 'b'},
    {"daysinamonth", bDaysInAMonth, "ii", 'i'},
    {"daysinmonth", bDaysInMonth, "f", 'i'},
    {"daysinayear", bDaysInAYear, "i", 'i'},
    {"daysinyear", bDaysInYear, "f", 'i'},
    {"dayofweek", bDayOfWeek, "f", 'i'},
    {"dayoftheweek", bDayOfTheWeek, "f", 'i'},
    {"yearof", bYearOf, "f", 'i'},
    {"monthof", bMonthOf, "f", 'i'},
    {"dayof", bDayOf, "f", 'i'},
    {"lastdelimiter", bLastDelimiter, "ss", 'i'},
    {"containstext", bContainsText, "ss", 'b'},
    {"ansicontainstext", bContainsText, "ss", 'b'},
    {"containsstr", bContainsStr, "ss", 'b'},
    {"ansicontainsstr", bContainsStr, "ss", 'b'},
    {"startstext", bStartsText, "ss", 'b'},
    {"ansistartstext", bStartsText, "ss", 'b'},
    {"endstext", bEndsText, "ss", 'b'},
    {"ansiendstext", bEndsText, "ss", 'b'},
    {"startsstr", bStartsStr, "ss", 'b'},
    {"ansistartsstr", bStartsStr, "ss", 'b'},
    {"endsstr", bEndsStr, "ss", 'b'},
    {"ansiendsstr", bEndsStr, "ss", 'b'},
    {"bsrbyte", bBsr<8>, "6", 'i'},
    {"bsfbyte", bBsf<8>, "6", 'i'},
    {"bsrword", bBsr<16>, "6", 'i'},
    {"bsfword", bBsf<16>, "6", 'i'},
    {"bsrdword", bBsr<32>, "6", 'i'},
    {"bsfdword", bBsf<32>, "6", 'i'},
    {"bsrqword", bBsr<64>, "6", 'i'},
    {"bsfqword", bBsf<64>, "6", 'i'},
};

// The parts of a TDateTime into Word variables.
Value rDecodeDate(RunContext&, std::vector<Value>& a) {
  const QDate d = dateOf(a[0].f);
  a[1].i = d.year();
  a[2].i = d.month();
  a[3].i = d.day();
  return Value();
}
Value rDecodeTime(RunContext&, std::vector<Value>& a) {
  const int64_t ms = msOfDay(a[0].f);
  a[1].i = ms / 3600000;
  a[2].i = ms / 60000 % 60;
  a[3].i = ms / 1000 % 60;
  a[4].i = ms % 1000;
  return Value();
}
Value rDecodeDateTime(RunContext& c, std::vector<Value>& a) {
  std::vector<Value> date{a[0], a[1], a[2], a[3]};
  rDecodeDate(c, date);
  std::vector<Value> time{a[0], a[4], a[5], a[6], a[7]};
  rDecodeTime(c, time);
  for (int k = 1; k <= 3; ++k) a[k].i = date[k].i;
  for (int k = 1; k <= 4; ++k) a[3 + k].i = time[k].i;
  return Value();
}

}  // namespace

void registerDateRoutines(ClassBuilder& b) {
  b.routine("function EncodeDateTime(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond: Word): TDateTime;",
            rEncodeDateTime);
  b.routine("procedure DecodeDate(const DateTime: TDateTime; var Year, Month, Day: Word);", rDecodeDate);
  b.routine("procedure DecodeTime(const DateTime: TDateTime; var Hour, Minute, Second, MilliSecond: Word);",
            rDecodeTime);
  b.routine(
      "procedure DecodeDateTime(const AValue: TDateTime; var AYear, AMonth, ADay, AHour, AMinute, ASecond, "
      "AMilliSecond: Word);",
      rDecodeDateTime);
}

bool isLibraryRoutine(const QString& name) {
  for (const LibraryFunction& r : kRoutines)
    if (name == QLatin1String(r.name)) return true;
  return name == "popcnt" || name == "swapendian" || name == "trystrtodword";
}

Expr* Compiler::compileLibraryRoutine(const QString& name, std::vector<Expr*>& args, const Token& t) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  auto make = [&](BuiltinFn fn, Type* result) {
    BuiltinExpr* b = program_->expr<BuiltinExpr>(t.line, t.column, result);
    b->fn = fn;
    b->args = args;
    const bool constantArgs =
        !args.empty() && std::all_of(args.begin(), args.end(), [](Expr* a) { return a->isConstant(); });
    // Of constants, a constant; those that may raise wait for the run.
    static const QStringList raising = {"currtostr", "incmonth", "incyear", "inchour",
                                        "incminute", "incsecond", "incmillisecond"};
    return constantArgs && !raising.contains(name) ? fold(b) : static_cast<Expr*>(b);
  };
  auto count = [&](size_t n) {
    if (args.size() != n) error(QString("Wrong number of arguments for '%1'").arg(t.spelling), t);
  };
  if (name == "trystrtodword") {
    count(2);
    Expr* target = args[1];
    if (!target->assignable() || target->type->kind != TypeKind::Integer) error("Integer variable expected", t);
    RefBuiltinExpr* r = program_->expr<RefBuiltinExpr>(t.line, t.column, bt.boolean);
    r->fn = rTryStrToDWord;
    r->target = target;
    r->args = {coerce(args[0], bt.string, t)};
    return r;
  }
  if (name == "popcnt" || name == "swapendian") {
    count(1);
    Type* type = args[0]->type;
    if (type->kind != TypeKind::Integer) error("Integer expected", t);
    const int bits = type->bits;
    if (name == "popcnt") {
      const BuiltinFn fn = bits <= 8 ? bPopCnt<8> : bits <= 16 ? bPopCnt<16> : bits <= 32 ? bPopCnt<32> : bPopCnt<64>;
      return make(fn, bt.integer);
    }
    // The bytes of the argument's own size reversed; the result has its type.
    const BuiltinFn fn = bits <= 8 ? bSwapEndian<8> : bits <= 16 ? bSwapEndian<16> : bits <= 32 ? bSwapEndian<32> : bSwapEndian<64>;
    BuiltinExpr* b = program_->expr<BuiltinExpr>(t.line, t.column, type);
    b->fn = fn;
    b->args = args;
    RetypeExpr* r = program_->expr<RetypeExpr>(t.line, t.column, type);  // back into the type's range
    r->a = b;
    return r;
  }
  for (const LibraryFunction& r : kRoutines) {
    if (name != QLatin1String(r.name)) continue;
    const std::string_view params(r.params);
    const size_t bar = params.find('|');
    const size_t most = params.size() - (bar == std::string_view::npos ? 0 : 1);
    const size_t least = bar == std::string_view::npos ? most : bar;
    if (args.size() < least || args.size() > most)
      error(QString("Wrong number of arguments for '%1'").arg(t.spelling), t);
    size_t k = 0;
    for (const char p : params) {
      if (p == '|') continue;
      if (k == args.size()) args.push_back(constant(bt.int64, Value::ofInt(1), t));
      Type* want = p == 'i'   ? bt.integer
                   : p == '6' ? bt.int64
                   : p == 'f' ? bt.flt
                   : p == 'e' ? namedType("tfloatformat")
                   : p == 'c' ? bt.chr
                   : p == 'S' ? namedType("tsyscharset")
                              : bt.string;
      args[k] = coerce(args[k], want, t);
      ++k;
    }
    Type* result = r.result == 'b'   ? bt.boolean
                   : r.result == 's' ? bt.string
                   : r.result == 'f' ? bt.flt
                   : r.result == '6' ? bt.int64
                                     : bt.integer;
    return make(r.fn, result);
  }
  error(QString("Unknown identifier '%1'").arg(t.spelling), t);
}

// IntToHex(Value) with no digit count: as many digits as the value's type has nibbles.
Expr* Compiler::compileIntToHexOfType(std::vector<Expr*>& args, const Token& t) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  Type* type = args[0]->type;
  if (type->kind != TypeKind::Integer) error("Integer expected", t);
  // Byte and Word have digits of their own; the smaller signed types write as LongInt.
  const int bits = type->bits;
  BuiltinExpr* b = program_->expr<BuiltinExpr>(t.line, t.column, bt.string);
  b->fn = bits > 32                           ? bIntToHexOf<16>
          : bits == 8 && type->isUnsigned  ? bIntToHexOf<2>
          : bits == 16 && type->isUnsigned ? bIntToHexOf<4>
                                           : bIntToHexOf<8>;
  b->args = {coerce(args[0], bt.int64, t)};
  return b;
}

}  // namespace zorva::scripting
