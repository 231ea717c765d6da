#pragma once
// Text conversions of the standard routines, following the Free Pascal run-time library in
// Delphi mode with its default (locale-free) format settings.

#include "scripting/script_value.h"

#include <QString>

#include <optional>
#include <vector>

namespace zorva::scripting {

struct RunContext;

// Delphi's StrToInt rules: leading blanks, sign, decimal or $hex / 0x hex.
std::optional<int64_t> parseInteger(const QString& text);
std::optional<double> parseFloat(const QString& text);
// FloatToStr: 15 significant digits, exponent form from 1E15 up and below 1E-4.
QString floatToStr(double v);
// Str(X:Width:Decimals): a real in scientific form, "-d.dddE+ddd" with a blank for the sign of
// a positive value and Width - 8 decimals (at least 1, at most 16; 16 without a width), or with
// Decimals in fixed form; either way right-aligned in Width.
QString strReal(double v, int64_t width, bool hasWidth, int64_t decimals, bool hasDecimals);
// FloatToStrF(v, format, precision, digits), format 0..4 = ffGeneral, ffExponent, ffFixed,
// ffNumber, ffCurrency; CurrToStr: the value as a Currency (four decimals) written as FloatToStr.
QString floatToStrF(double v, int format, int precision, int digits);
QString currToStr(double v);
QString intToHex(int64_t v, int digits, bool is64);
// FormatFloat: '0' and '#' digit places, '.', ',' (thousands), 'E+'/'E-' (and 'e'), quoted
// literals, and up to three sections separated by ';' (positive; negative; zero).
QString formatFloat(const QString& format, double v);
// The 17 significant digits of a finite, non-negative value and the power of ten of the first.
void significantDigits(double mag, QByteArray* digits, int* exponent);
// Keeps `n` digits, rounding half up on the dropped ones; true when a carry added a digit in front.
bool roundDigits(QByteArray* digits, qsizetype n);
// Rounds the 17 digits to `n` as Free Pascal does (through 16 first); true when a carry added
// a digit in front.
bool roundSignificant(QByteArray* digits, qsizetype n);
// Format with the specifiers %d %u %x %s %f %e %g %n %m %p %%, width, precision, '-' and
// '*' and index ("%1:s"). Throws ScriptError (EConvertError) on a bad format or argument.
// Padding is checked against the budget of `run`, when there is one.
QString formatText(const QString& format, const std::vector<Value>& args, RunContext* run);
// TDateTime helpers: days since 1899-12-30, fractions are the time of day.
double encodeDate(int year, int month, int day);
double encodeTime(int hour, int minute, int second, int msec);
double nowAsDateTime();
QString formatDateTime(const QString& format, double dateTime);

}  // namespace zorva::scripting
