/*
 * Provides the Pascal-style text conversions that scripts call: number to text (Str, FloatToStr,
 * FloatToStrF, CurrToStr, IntToHex, Format), text to number, and TDateTime encoding and
 * formatting. Float output starts from the 17 significant decimal digits that significantDigits
 * extracts; roundDigits and roundSignificant round them half up, and the result is laid out in
 * fixed or exponent form. formatText walks a format string piece by piece, taking arguments in
 * order unless an index moves it, and checks each padded piece against the run's budget. Date
 * values count days from epoch(), with the time of day as the fraction.
 */
#include "scripting/text_functions.h"

#include "scripting/run_context.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstdio>

namespace zorva::scripting {

namespace {

[[noreturn]] void convertError(const QString& msg) { throwRuntime("EConvertError", msg); }

// Day zero of TDateTime, so 1.0 is the day after it.
const QDate& epoch() {
  static const QDate d(1899, 12, 30);
  return d;
}

// Splits a TDateTime into its date and time parts.
void splitDateTime(double dt, QDate* date, int* msecOfDay) {
  // For dt = 2.25 the date is epoch + 2 and the time 6:00; for dt = -1.25, days becomes -1 and the
  // fraction 0.25, so 6:00 on epoch - 1.
  double days = std::floor(dt);
  double frac = dt - days;
  if (dt < 0 && frac != 0) {  // negative values count the fraction from the day itself
    days = std::ceil(dt);
    frac = days - dt;
  }
  *date = epoch().addDays(static_cast<qint64>(days));
  *msecOfDay = static_cast<int>(std::llround(frac * 86400000.0));
  // Rounding up to a whole day would spill into the next date, so the time is held at the day's
  // last millisecond.
  if (*msecOfDay >= 86400000) *msecOfDay = 86399999;
}

QString pad(int64_t v, int width) { return QString::number(v).rightJustified(width, u'0'); }

// Inserts a comma every three digits from the right, so 1234567 becomes 1,234,567; the input must
// be bare digits without a sign.
QString groupThousands(const QString& digits) {
  QString out;
  int n = static_cast<int>(digits.size());
  for (int k = 0; k < n; ++k) {
    if (k > 0 && (n - k) % 3 == 0) out.append(u',');
    out.append(digits[k]);
  }
  return out;
}

// Fixed-point text rounded half away from zero on the value's 17 significant decimal
// digits, the way Pascal's Format and FloatToStrF round (0.25 -> "0.3", 2.675 -> "2.67").
QString fixedText(double v, int decimals) {
  char buf[512];
  const double mag = std::fabs(v);
  // Huge or non-finite values go straight to printf with the requested decimals.
  if (!std::isfinite(v) || mag >= 1e17) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return QString::fromLatin1(buf);
  }
  QString digits;
  int exponent = 0;
  if (mag != 0) {
    // %.16e gives 17 significant digits and the exponent: 2.675 comes out as
    // 2.6749999999999998e+00, which is why it rounds to 2.67.
    std::snprintf(buf, sizeof buf, "%.16e", mag);
    QString e = QString::fromLatin1(buf);
    qsizetype ePos = e.indexOf(u'e');
    exponent = e.mid(ePos + 1).toInt();
    digits = e.left(ePos).remove(u'.');
  } else {
    digits = "0";
  }
  // Digits before the point: exponent + 1 (may be <= 0).
  int intDigits = exponent + 1;
  if (intDigits <= 0) {
    // Values below 1 get leading zeros so the digits line up with the point: for 0.25, exponent -1
    // gives digits 025000... with intDigits 1, and one decimal keeps 02, rounding up on the 5 to
    // 03, which is 0.3.
    digits = QString(1 - intDigits, u'0') + digits;
    intDigits = 1;
  }
  int keep = intDigits + decimals;
  if (keep < static_cast<int>(digits.size())) {
    bool up = digits[keep].unicode() >= '5';
    digits.truncate(keep);
    // The carry moves leftwards: 9.96 with one decimal turns 99 into 00, and the new leading 1
    // gives 10.0.
    for (int k = keep - 1; up && k >= 0; --k) {
      if (digits[k] == u'9') {
        digits[k] = u'0';
      } else {
        digits[k] = QChar(digits[k].unicode() + 1);
        up = false;
      }
    }
    if (up) {
      digits.prepend(u'1');
      ++intDigits;
    }
  } else {
    digits += QString(keep - digits.size(), u'0');
  }
  QString out = digits.left(intDigits);
  while (out.size() > 1 && out[0] == u'0') out.remove(0, 1);
  if (decimals > 0) out += "." + digits.mid(intDigits, decimals);
  bool zero = true;
  for (QChar ch : out)
    if (ch.isDigit() && ch != u'0') zero = false;
  // A value that rounds to all zeros loses its sign: -0.001 with two decimals gives 0.00.
  if (v < 0 && !zero) out.prepend(u'-');
  return out;
}

}  // namespace

// The 17 significant digits of a finite, non-negative value and the power of ten of the first.
void significantDigits(double mag, QByteArray* digits, int* exponent) {
  if (mag == 0) {
    *digits = QByteArray(17, '0');
    *exponent = 0;
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.16e", mag);
  const QByteArray text(buf);
  const qsizetype e = text.indexOf('e');
  *exponent = text.mid(e + 1).toInt();
  *digits = text.left(1) + text.mid(2, e - 2);
}

// Keeps `n` digits, rounding half up on the dropped ones; true when a carry added a digit in
// front (the exponent grows by one and the length stays `n`).
bool roundDigits(QByteArray* digits, qsizetype n) {
  // Asking for more digits than there are pads with zeros and never carries.
  if (n >= digits->size()) {
    digits->append(QByteArray(n - digits->size(), '0'));
    return false;
  }
  bool up = n >= 0 && digits->at(n) >= '5';
  digits->truncate(std::max<qsizetype>(n, 0));
  for (qsizetype k = n - 1; up && k >= 0; --k) {
    if ((*digits)[k] == '9') {
      (*digits)[k] = '0';
    } else {
      (*digits)[k] = static_cast<char>((*digits)[k] + 1);
      up = false;
    }
  }
  if (!up) return false;
  digits->prepend('1');
  if (n > 0) digits->chop(1);
  return true;
}

// Rounds the 17 digits to `n`: through 16 digits first when fewer are kept, as Free Pascal
// does (99.995 to two decimals is 100.00, 24175.565 is 24175.57).
bool roundSignificant(QByteArray* digits, qsizetype n) {
  bool carry = false;
  // The 17th digit is rounded away first, so a long run of 9s at the end of the 17 digits carries
  // before the cut at n.
  if (n < 17 && roundDigits(digits, 16)) carry = true;
  // No digit is kept: the result is 1 with a carry when the first digit is 5 or more, otherwise
  // empty. For 0.6 to 0 decimals this gives 1, and for 0.4 it gives 0.
  if (n == 0) {  // only the rounding of the first digit is left
    const bool up = digits->at(0) >= '5';
    *digits = up ? QByteArray("1") : QByteArray();
    return carry || up;
  }
  // A negative n means the value lies below the last kept decimal place, so no digit survives.
  if (n < 0) {
    digits->clear();
    return carry;
  }
  return roundDigits(digits, n) || carry;
}

namespace {

// Free Pascal writes at most 216 decimals.
constexpr int64_t kMostDecimals = 216;

// Fixed form that would not fit a short string (255 characters, or 256 without decimals,
// counting the sign) is written in scientific form instead.
bool fixedTooLong(double v, int64_t decimals) {
  QByteArray digits;
  int exponent = 0;
  significantDigits(std::fabs(v), &digits, &exponent);
  if (roundDigits(&digits, 16)) ++exponent;  // 9.99...9E254 counts as 1E255
  // Sign plus integer digits (at least one) plus the point and decimals: 1E300 with 2 decimals
  // counts 301 + 3 = 304, which is over 255.
  const int64_t length = (std::signbit(v) ? 1 : 0) + std::max(exponent + 1, 1) + (decimals > 0 ? 1 + decimals : 0);
  return length > (decimals > 0 ? 255 : 256);
}

}  // namespace

QString strReal(double v, int64_t width, bool hasWidth, int64_t decimals, bool hasDecimals) {
  QString out;
  const bool negative = std::signbit(v);
  if (std::isnan(v)) {
    out = "Nan";
  } else if (std::isinf(v)) {
    out = negative ? "-Inf" : "+Inf";
  } else if (hasDecimals && decimals >= 0 && !fixedTooLong(v, std::min<int64_t>(decimals, kMostDecimals))) {
    decimals = std::min<int64_t>(decimals, kMostDecimals);
    QByteArray digits;
    int exponent = 0;
    significantDigits(std::fabs(v), &digits, &exponent);
    // Keeps the digits up to the last decimal: for 123.456 (exponent 2) with 1 decimal it keeps 4,
    // and 1234 followed by 5 rounds to 1235, giving 123.5.
    const int64_t kept = exponent + 1 + decimals;
    // A carry adds a digit in front, so the exponent grows: 9.96 with one decimal becomes 10.0.
    if (roundSignificant(&digits, kept)) ++exponent;
    const int64_t wanted = exponent + 1 + decimals;
    if (digits.size() < wanted) digits.append(QByteArray(wanted - digits.size(), '0'));
    QByteArray text;
    // Below 1 the text starts with 0 and the fraction has zeros up to the first significant digit:
    // 0.05 with 3 decimals has exponent -2 and digits 50, which gives 0.050.
    if (exponent < 0) {
      text = "0";
      QByteArray fraction = QByteArray(-exponent - 1, '0') + digits;
      fraction.truncate(decimals);
      if (decimals > 0) text += "." + fraction + QByteArray(decimals - fraction.size(), '0');
    } else {
      text = digits.left(exponent + 1);
      if (decimals > 0) text += "." + digits.mid(exponent + 1, decimals);
    }
    // A negative value keeps its '-' here even when the digits are all zero; roundedFixed removes
    // it in that case.
    out = QString::fromLatin1((negative ? "-" : "") + text);
  } else {
    // Each width gives width - 8 fraction digits, held within 1 to 16: the 8 are the sign, first
    // digit, point and the five-character exponent. Width 12 gives 1.2346E+004 for 12345.6.
    const int64_t fraction = hasWidth ? std::clamp<int64_t>(width - 8, 1, 16) : 16;
    QByteArray digits;
    int exponent = 0;
    significantDigits(std::fabs(v), &digits, &exponent);
    if (roundSignificant(&digits, fraction + 1)) ++exponent;
    char e[16];
    std::snprintf(e, sizeof e, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    // Positive values get a space in place of the sign, so 1 without a width gives a space then
    // 1.0000000000000000E+000.
    out = QString::fromLatin1((negative ? "-" : " ") + digits.left(1) + "." + digits.mid(1) + e);
  }
  // Width only pads on the left; longer text is never cut.
  if (hasWidth && width > out.size()) out = out.rightJustified(static_cast<qsizetype>(width), u' ');
  return out;
}

// Accepts leading spaces and tabs, a sign, then decimal digits, or hex after '$' or 0x; anything
// else, trailing spaces included or no digits at all, gives nullopt.
std::optional<int64_t> parseInteger(const QString& text) {
  qsizetype p = 0;
  const qsizetype n = text.size();
  while (p < n && (text[p] == u' ' || text[p] == u'\t')) ++p;
  bool neg = false;
  if (p < n && (text[p] == u'-' || text[p] == u'+')) {
    neg = text[p] == u'-';
    ++p;
  }
  int base = 10;
  if (p < n && text[p] == u'$') {
    base = 16;
    ++p;
  } else if (p + 1 < n && text[p] == u'0' && (text[p + 1] == u'x' || text[p + 1] == u'X')) {
    base = 16;
    p += 2;
  }
  if (p >= n) return std::nullopt;
  uint64_t v = 0;
  for (; p < n; ++p) {
    int d = text[p].digitValue();
    if (base == 16 && d < 0) {
      char16_t ch = text[p].toLower().unicode();
      if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    }
    if (d < 0 || d >= base) return std::nullopt;
    uint64_t next = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // Dividing back detects wrap-around, so any step that overflows 64 bits fails.
    if (next / static_cast<uint64_t>(base) != v) return std::nullopt;
    v = next;
  }
  // Decimal values must fit int64, with 9223372036854775808 allowed only when negative; hex may
  // use all 64 bits, so $FFFFFFFFFFFFFFFF gives -1.
  if (base == 10 && v > (neg ? 9223372036854775808ULL : 9223372036854775807ULL)) return std::nullopt;
  int64_t r = static_cast<int64_t>(v);
  // The negation is done in unsigned arithmetic, so the minimum int64 does not overflow.
  return neg ? static_cast<int64_t>(0 - v) : r;
}

std::optional<double> parseFloat(const QString& text) {
  QString t = text;
  while (t.startsWith(u' ')) t.remove(0, 1);
  if (t.isEmpty()) return std::nullopt;
  for (QChar ch : t) {
    if (!(ch.isDigit() || ch == u'.' || ch == u'e' || ch == u'E' || ch == u'+' || ch == u'-')) return std::nullopt;
  }
  bool ok = false;
  double v = t.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

QString floatToStr(double v) {
  if (std::isnan(v)) return "Nan";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", v);  // 15 significant digits
  QString s = QString::fromLatin1(buf);
  int ePos = static_cast<int>(s.indexOf(u'e'));
  int exponent = s.mid(ePos + 1).toInt();
  QString mantissa = s.left(ePos);
  bool neg = mantissa.startsWith(u'-');
  if (neg) mantissa.remove(0, 1);
  QString digits = mantissa;
  digits.remove(u'.');
  while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
  QString out;
  // Exponent form from 1E15 up and below 1E-5: 1e15 gives 1E15 and 0.000001 gives 1E-6, while
  // 0.00001 stays 0.00001.
  if (exponent >= 15 || exponent < -5) {
    out = digits.left(1);
    if (digits.size() > 1) out += "." + digits.mid(1);
    out += "E" + (exponent < 0 ? QString("-") : QString()) + QString::number(std::abs(exponent));
  } else if (exponent >= 0) {
    if (digits.size() <= exponent + 1) {
      out = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
      out = digits.left(exponent + 1) + "." + digits.mid(exponent + 1);
    }
  } else {
    // Zeros follow the point up to the first digit, so 0.0012 gives 0.0012.
    out = "0." + QString(-exponent - 1, u'0') + digits;
  }
  return neg ? "-" + out : out;
}

// FloatToStr with `precision` significant digits: the shortest of them, in exponent form
// from 10^precision up and below 1E-5.
QString generalText(double v, int precision) {
  if (std::isnan(v)) return "Nan";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  if (v == 0) return "0";
  QByteArray significant;
  int exponent = 0;
  significantDigits(std::fabs(v), &significant, &exponent);
  if (roundSignificant(&significant, precision)) ++exponent;  // half up, as Str rounds
  QString digits = QString::fromLatin1(significant);
  const bool neg = v < 0;
  while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
  QString out;
  // Same layout as floatToStr, but the switch to exponent form happens at `precision` instead of
  // 15.
  if (exponent >= precision || exponent < -5) {
    out = digits.left(1);
    if (digits.size() > 1) out += "." + digits.mid(1);
    out += "E" + (exponent < 0 ? QString("-") : QString()) + QString::number(std::abs(exponent));
  } else if (exponent >= 0) {
    out = digits.size() <= exponent + 1 ? digits + QString(exponent + 1 - digits.size(), u'0')
                                        : digits.left(exponent + 1) + "." + digits.mid(exponent + 1);
  } else {
    out = "0." + QString(-exponent - 1, u'0') + digits;
  }
  return neg ? "-" + out : out;
}

// Fixed form rounded as Str rounds it (2.675 to two decimals is 2.68), without the sign of a
// value that rounds to zero.
QString roundedFixed(double v, int decimals) {
  QString s = strReal(v, 0, false, decimals, true);
  // The '-' is removed only when every digit is zero: -0.004 to two decimals gives 0.00, while
  // -0.005 gives -0.01.
  if (s.startsWith(u'-')) {
    bool zero = true;
    for (QChar ch : s)
      if (ch.isDigit() && ch != u'0') zero = false;
    if (zero) s.remove(0, 1);
  }
  return s;
}

QString floatToStrF(double v, int format, int precision, int digits) {
  // Precision is held within 2..15 for format 0 and 1..15 for the others, and digits within 0..18.
  precision = std::clamp(precision, format == 0 ? 2 : 1, 15);
  digits = std::clamp(digits, 0, 18);
  // NaN and the infinities print in general form whatever the format.
  if (!std::isfinite(v)) return generalText(v, precision);
  switch (format) {
    case 1: {  // d.dddE+xx: `precision` digits, an exponent of at least `digits` digits
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.*E", precision - 1, v);
      const QString s = QString::fromLatin1(buf);
      const qsizetype e = s.indexOf(u'E');
      const int ex = s.mid(e + 1).toInt();
      // 1.5 with precision 3 gives 1.50E+00 for digits 2, and just 1.50 when digits is 0 and the
      // exponent is 0.
      if (ex == 0 && digits == 0) return s.left(e);  // no exponent digits asked for, none needed
      return s.left(e) + "E" + (ex < 0 ? "-" : "+") + QString::number(std::abs(ex)).rightJustified(digits, u'0');
    }
    case 2: return roundedFixed(v, digits);
    case 3:
    case 4: {
      QString s = roundedFixed(v, digits);
      const bool negative = s.startsWith(u'-');
      if (negative) s.remove(0, 1);
      const qsizetype dot = s.indexOf(u'.');
      // Format 3 groups thousands, so 1234567.891 with 2 digits gives 1,234,567.89; format 4 also
      // appends '$'.
      QString out = groupThousands(dot < 0 ? s : s.left(dot)) + (dot < 0 ? QString() : s.mid(dot));
      if (negative) out.prepend(u'-');
      if (format == 4) out.append(u'$');
      return out;
    }
    default: return generalText(v, precision);
  }
}

QString currToStr(double v) {
  // Rounds to four decimals as a scaled 64-bit count; NaN and values beyond about 9.2e18
  // ten-thousandths fail the test and raise EInvalidOp.
  const double scaled = std::nearbyint(v * 10000.0);
  if (!(std::fabs(scaled) < 9.2e18)) throwRuntime("EInvalidOp", "Invalid floating point operation");
  return floatToStr(static_cast<double>(static_cast<int64_t>(scaled)) / 10000.0);
}

QString intToHex(int64_t v, int digits, bool is64) {
  // Without is64 only the low 32 bits show, so -1 gives FFFFFFFF; digits only pads and never
  // shortens.
  uint64_t u = is64 ? static_cast<uint64_t>(v) : static_cast<uint32_t>(v);
  QString s = QString::number(u, 16).toUpper();
  return s.rightJustified(digits, u'0');
}

QString formatText(const QString& fmt, const std::vector<Value>& args, RunContext* run) {
  QString out;
  // Widths and precisions come from the script: a padded piece must fit in the run's
  // budget before it is made.
  auto ensureRoom = [&](int64_t chars) {
    // Checks the output so far plus the padding about to be added.
    if (run) run->ensureRoom(textBytes(out.size() + chars));
  };
  size_t argIndex = 0;
  const qsizetype n = fmt.size();
  for (qsizetype p = 0; p < n; ++p) {
    QChar ch = fmt[p];
    if (ch != u'%') {
      out.append(ch);
      continue;
    }
    ++p;
    if (p >= n) convertError("Invalid format string: \"" + fmt + "\"");
    if (fmt[p] == u'%') {
      out.append(u'%');
      continue;
    }
    // Reads either '*', which takes the next argument as the number, or a run of digits capped at
    // 100000; returns false when neither is there.
    auto readNumber = [&](int* value) -> bool {
      if (p < n && fmt[p] == u'*') {
        if (argIndex >= args.size()) convertError("Missing argument in format \"" + fmt + "\"");
        *value = static_cast<int>(args[argIndex++].i);
        ++p;
        return true;
      }
      bool any = false;
      int v = 0;
      while (p < n && fmt[p].isDigit()) {
        v = v * 10 + fmt[p].digitValue();
        if (v > 100000) convertError("Invalid format string: \"" + fmt + "\"");
        ++p;
        any = true;
      }
      if (any) *value = v;
      return any;
    };
    int number = -1;
    bool haveNumber = readNumber(&number);
    // A number followed by ':' is an argument index, and later pieces continue from it: '%1:s %s'
    // uses arguments 1 and 2.
    if (haveNumber && p < n && fmt[p] == u':') {
      argIndex = static_cast<size_t>(number);
      ++p;
      haveNumber = false;
      number = -1;
    }
    bool left = false;
    // '-' for left alignment is accepted only when no number came before it.
    if (!haveNumber && p < n && fmt[p] == u'-') {
      left = true;
      ++p;
    }
    int width = -1;
    if (haveNumber)
      width = number;
    else
      readNumber(&width);
    int precision = -1;
    if (p < n && fmt[p] == u'.') {
      ++p;
      precision = 0;
      readNumber(&precision);
    }
    if (p >= n) convertError("Invalid format string: \"" + fmt + "\"");
    QChar spec = fmt[p].toLower();
    if (argIndex >= args.size()) convertError("Missing argument in format \"" + fmt + "\"");
    const Value& a = args[argIndex++];
    // A Boolean is written as the number it holds.
    const TypeKind k = a.vkind == TypeKind::Boolean ? TypeKind::Integer : a.vkind;
    auto needInt = [&]() {
      if (k != TypeKind::Integer) convertError("Invalid argument index in format \"" + fmt + "\"");
    };
    auto needFloat = [&]() -> double {
      if (k == TypeKind::Float) return a.f;
      if (k == TypeKind::Integer) convertError("Invalid argument index in format \"" + fmt + "\"");
      convertError("Invalid argument index in format \"" + fmt + "\"");
    };
    QString piece;
    char buf[512];
    switch (spec.unicode()) {
      case 'd':
      case 'u': {
        needInt();
        int64_t v = a.i;
        // %u of an unsigned value prints all 64 bits; %u of a negative signed value keeps only its
        // low 32 bits, so -1 gives 4294967295.
        if (a.vunsigned && spec == u'u') {
          piece = QString::number(static_cast<uint64_t>(v));
          v = 0;
        } else {
          if (spec == u'u' && v < 0) v = static_cast<int64_t>(static_cast<uint32_t>(v));
          // INT64_MIN has no positive int64 counterpart, so it is printed through its unsigned
          // bits and the sign is added below.
          piece = QString::number(v == INT64_MIN ? static_cast<uint64_t>(v) : static_cast<uint64_t>(std::llabs(v)));
        }
        ensureRoom(precision);
        // Precision pads the digits with zeros before the sign goes on: Format('%.4d', [-7]) gives
        // -0007.
        if (precision > 0) piece = piece.rightJustified(precision, u'0');
        if (v < 0) piece.prepend(u'-');
        break;
      }
      case 'x': {
        needInt();
        // Negative values within the 32-bit range print as 32-bit hex (-1 gives FFFFFFFF); smaller
        // negative values print all 64 bits.
        piece = QString::number(static_cast<uint64_t>(a.i) & (a.i < 0 && a.i >= INT32_MIN ? 0xFFFFFFFFULL : ~0ULL), 16)
                    .toUpper();
        ensureRoom(precision);
        if (precision > 0) piece = piece.rightJustified(precision, u'0');
        break;
      }
      case 's':
        if (k == TypeKind::String)
          piece = a.s;
        else if (k == TypeKind::Char)
          piece = QString(QChar(static_cast<char16_t>(a.i)));
        else
          convertError("Invalid argument index in format \"" + fmt + "\"");
        // Precision cuts the text, so '%.2s' of 'abc' gives 'ab'.
        if (precision >= 0) piece = piece.left(precision);
        break;
      // Defaults to 2 decimals, at most 18, rounded by fixedText.
      case 'f': piece = fixedText(needFloat(), precision < 0 ? 2 : std::min(precision, 18)); break;
      case 'n':
      case 'm': {
        double v = needFloat();
        // The magnitude is formatted so that grouping sees only digits, and the '-' is added back
        // afterwards.
        QString s = fixedText(std::fabs(v), precision < 0 ? 2 : std::min(precision, 18));
        qsizetype dot = s.indexOf(u'.');
        QString intPart = dot < 0 ? s : s.left(dot);
        piece = groupThousands(intPart) + (dot < 0 ? QString() : s.mid(dot));
        if (v < 0) piece.prepend(u'-');
        if (spec == u'm') piece.append(u'$');
        break;
      }
      case 'e': {
        // Pascal writes the exponent with a sign and three digits.
        int decimals = precision < 0 ? 16 : std::clamp(precision, 1, 18) - 1;
        std::snprintf(buf, sizeof buf, "%.*E", decimals, needFloat());
        QString s = QString::fromLatin1(buf);
        qsizetype e = s.indexOf(u'E');
        int ex = s.mid(e + 1).toInt();
        piece = s.left(e) + "E" + (ex < 0 ? "-" : "+") + QString::number(std::abs(ex)).rightJustified(3, u'0');
        break;
      }
      case 'g': {
        double v = needFloat();
        // %g ignores precision and uses floatToStr's 15-digit form.
        piece = floatToStr(v);
        break;
      }
      // Prints the raw 64-bit value as 16 upper-case hex digits.
      case 'p': piece = QString::number(static_cast<uint64_t>(a.i), 16).toUpper().rightJustified(16, u'0'); break;
      default: convertError("Invalid format specifier in \"" + fmt + "\"");
    }
    ensureRoom(width);
    // Width pads with spaces on the chosen side and never truncates.
    if (width > piece.size()) piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
    out.append(piece);
  }
  return out;
}

double encodeDate(int year, int month, int day) {
  QDate d(year, month, day);
  // Years outside 1..9999 are refused even where QDate accepts them; the result is whole days from
  // epoch(), so the epoch's own date gives 0.
  if (!d.isValid() || year < 1 || year > 9999)
    convertError(QString("%1-%2-%3 is not a valid date specification").arg(year).arg(month).arg(day));
  return static_cast<double>(epoch().daysTo(d));
}

double encodeTime(int hour, int minute, int second, int msec) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
    convertError(QString("%1:%2:%3.%4 is not a valid time specification").arg(hour).arg(minute).arg(second).arg(msec));
  // Gives a fraction of a day: 12:00:00.000 gives 0.5.
  return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}

double nowAsDateTime() {
  QDateTime now = QDateTime::currentDateTime();
  // Local date and time as days since epoch() plus the fraction of the day.
  return static_cast<double>(epoch().daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

QString formatDateTime(const QString& fmt, double dt) {
  QDate date;
  int ms = 0;
  splitDateTime(dt, &date, &ms);
  const int hour = ms / 3600000;
  const int minute = (ms / 60000) % 60;
  const int second = (ms / 1000) % 60;
  const int milli = ms % 1000;
  static const char* longDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  static const char* longMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
  // An am/pm or a/p anywhere in the format switches every h to 12-hour form, with 0 and 12 both
  // shown as 12.
  const bool twelveHour = fmt.contains("am/pm", Qt::CaseInsensitive) || fmt.contains("a/p", Qt::CaseInsensitive);
  QString out;
  const qsizetype n = fmt.size();
  bool lastWasHour = false;
  for (qsizetype p = 0; p < n;) {
    QChar ch = fmt[p];
    QChar lc = ch.toLower();
    auto run = [&]() {
      qsizetype q = p;
      while (q < n && fmt[q].toLower() == lc) ++q;
      return static_cast<int>(q - p);
    };
    // Quoted text is copied literally; an unclosed quote takes the rest of the format.
    if (ch == u'"' || ch == u'\'') {
      qsizetype q = fmt.indexOf(ch, p + 1);
      if (q < 0) q = n;
      out += fmt.mid(p + 1, q - p - 1);
      p = q + 1;
      continue;
    }
    if (fmt.mid(p, 5).compare("am/pm", Qt::CaseInsensitive) == 0) {
      out += hour < 12 ? "am" : "pm";
      p += 5;
      continue;
    }
    if (fmt.mid(p, 3).compare("a/p", Qt::CaseInsensitive) == 0) {
      out += hour < 12 ? "a" : "p";
      p += 3;
      continue;
    }
    int count = run();
    switch (lc.unicode()) {
      // A run of two or fewer y writes the last two digits of the year; a longer run writes four.
      case 'y': out += count <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4); break;
      case 'm':
        // An m or mm right after an h (with ':' and spaces between allowed) means minutes, so
        // 'hh:mm' gives minutes while 'mm' alone gives the month.
        if (lastWasHour && count <= 2) {
          out += count == 2 ? pad(minute, 2) : QString::number(minute);
        } else if (count >= 4) {
          out += longMonths[date.month() - 1];
        } else if (count == 3) {
          out += QString(longMonths[date.month() - 1]).left(3);
        } else {
          out += count == 2 ? pad(date.month(), 2) : QString::number(date.month());
        }
        break;
      case 'd':
        if (count >= 4)
          out += longDays[date.dayOfWeek() - 1];
        else if (count == 3)
          out += QString(longDays[date.dayOfWeek() - 1]).left(3);
        else
          out += count == 2 ? pad(date.day(), 2) : QString::number(date.day());
        break;
      case 'h': {
        int h = hour;
        if (twelveHour) {
          h = hour % 12;
          if (h == 0) h = 12;
        }
        out += count >= 2 ? pad(h, 2) : QString::number(h);
        break;
      }
      case 'n': out += count >= 2 ? pad(minute, 2) : QString::number(minute); break;
      case 's': out += count >= 2 ? pad(second, 2) : QString::number(second); break;
      // Only zzz or longer pads to three digits.
      case 'z': out += count >= 3 ? pad(milli, 3) : QString::number(milli); break;
      // Each '/' is written as '-'.
      case '/': out += QString(u'-').repeated(count); break;
      // Any other run, ':' included, is copied as it is.
      default: out += QString(ch).repeated(count);
    }
    // ':' and spaces keep the hour context, so 'h:m' and 'h m' read m as minutes; any other run
    // ends it.
    if (lc == u'h')
      lastWasHour = true;
    else if (lc != u':' && lc != u' ')
      lastWasHour = false;
    p += count;
  }
  return out;
}

}  // namespace zorva::scripting
