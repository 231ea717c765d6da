// FormatFloat: a number written through a picture of digit places, as Free Pascal's SysUtils
// writes it with its default (locale-free) settings: '.' for the point, ',' for thousands.
#include "scripting/text_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zorva::scripting {

namespace {

// One section of the picture, taken apart.
struct Picture {
  QString text;
  int intPlaces = 0;    // '0' and '#' before the point
  int minInt = 0;       // from the first '0' before the point on: always written
  int fracPlaces = 0;   // '0' and '#' after the point
  int minFrac = 0;      // up to the last '0' after the point: always written
  bool thousands = false;
  bool scientific = false;
  int expDigits = 0;    // '0's after E+ / E-
};

// The sections, split at the ';' that are outside quotes.
QStringList sectionsOf(const QString& format) {
  QStringList out;
  QString cur;
  QChar quote;
  for (QChar ch : format) {
    if (!quote.isNull()) {
      if (ch == quote) quote = QChar();
    } else if (ch == u'\'' || ch == u'"') {
      quote = ch;
    } else if (ch == u';') {
      out << cur;
      cur.clear();
      continue;
    }
    cur += ch;
  }
  out << cur;
  return out;
}

Picture pictureOf(const QString& text) {
  Picture p;
  p.text = text;
  bool afterPoint = false;
  bool sawZero = false;
  for (qsizetype k = 0; k < text.size(); ++k) {
    const QChar ch = text[k];
    if (ch == u'\'' || ch == u'"') {
      const qsizetype end = text.indexOf(ch, k + 1);
      k = end < 0 ? text.size() : end;
    } else if (ch == u'0' || ch == u'#') {
      if (afterPoint) {
        ++p.fracPlaces;
        if (ch == u'0') p.minFrac = p.fracPlaces;
      } else {
        ++p.intPlaces;
        if (ch == u'0') sawZero = true;
        if (sawZero) ++p.minInt;
      }
    } else if (ch == u'.') {
      afterPoint = true;
    } else if (ch == u',') {
      if (!afterPoint) p.thousands = true;
    } else if ((ch == u'E' || ch == u'e') && k + 1 < text.size() && (text[k + 1] == u'+' || text[k + 1] == u'-')) {
      p.scientific = true;
      k += 2;
      while (k < text.size() && text[k] == u'0') {
        ++p.expDigits;
        ++k;
      }
      --k;
      afterPoint = true;  // nothing after the exponent is a digit place of the number
    }
  }
  return p;
}

// The digits of |v| for picture `p`: integer part (without leading zeros), fraction digits,
// and the power of ten for the scientific form.
struct Digits {
  QString intPart;
  QString frac;
  int exponent = 0;
  bool zero = true;
};

Digits digitsFor(double mag, const Picture& p) {
  Digits d;
  QByteArray sig;
  int e10 = 0;
  significantDigits(mag, &sig, &e10);
  if (p.scientific) {
    const int n = p.intPlaces + p.fracPlaces;
    if (mag != 0 && roundDigits(&sig, n)) ++e10;
    if (sig.size() < n) sig.append(QByteArray(n - sig.size(), '0'));
    d.intPart = QString::fromLatin1(sig.left(p.intPlaces));
    d.frac = QString::fromLatin1(sig.mid(p.intPlaces, p.fracPlaces));
    d.exponent = mag == 0 ? 0 : e10 - p.intPlaces + 1;
  } else {
    // Digits kept: those before the point and fracPlaces after it.
    const qsizetype keep = static_cast<qsizetype>(e10) + 1 + p.fracPlaces;
    if (mag == 0) {
      sig = QByteArray(std::max<qsizetype>(keep, 0), '0');
    } else if (keep < 0) {
      sig.clear();
    } else if (roundDigits(&sig, keep)) {
      ++e10;
    }
    const int intDigits = e10 + 1;
    QByteArray all = sig;
    // Zeros in front when the first digit is after the point.
    if (intDigits < 1) all.prepend(QByteArray(1 - intDigits, '0'));
    const int ints = std::max(intDigits, 1);
    if (all.size() < ints + p.fracPlaces) all.append(QByteArray(ints + p.fracPlaces - all.size(), '0'));
    QString ip = QString::fromLatin1(all.left(ints));
    while (!ip.isEmpty() && ip[0] == u'0') ip.remove(0, 1);
    d.intPart = ip;
    d.frac = QString::fromLatin1(all.mid(ints, p.fracPlaces));
  }
  for (QChar ch : d.intPart + d.frac)
    if (ch != u'0') d.zero = false;
  return d;
}

QString render(const Picture& p, const Digits& d, bool negative, bool valueZero) {
  QString ints = d.intPart;
  if (!p.scientific && ints.size() < p.minInt) ints = QString(p.minInt - ints.size(), u'0') + ints;
  if (p.scientific && ints.size() < p.intPlaces) ints = QString(p.intPlaces - ints.size(), u'0') + ints;
  QString frac = d.frac;
  // A value too small for the places keeps all of them, as Free Pascal writes it.
  if (!(d.zero && !valueZero))
    while (frac.size() > p.minFrac && frac.endsWith(u'0')) frac.chop(1);

  QString out;
  if (negative) out += u'-';
  int intSeen = 0;   // integer places met so far
  int fracSeen = 0;  // fraction places met so far
  qsizetype nextInt = 0;
  bool afterPoint = false;
  auto putInt = [&](qsizetype upTo) {  // integer digits up to index `upTo` (exclusive)
    for (; nextInt < upTo; ++nextInt) {
      out += ints[nextInt];
      const qsizetype right = ints.size() - nextInt - 1;
      if (p.thousands && right > 0 && right % 3 == 0) out += u',';
    }
  };
  const QString& t = p.text;
  for (qsizetype k = 0; k < t.size(); ++k) {
    const QChar ch = t[k];
    if (ch == u'\'' || ch == u'"') {
      const qsizetype end = t.indexOf(ch, k + 1);
      out += t.mid(k + 1, (end < 0 ? t.size() : end) - k - 1);
      k = end < 0 ? t.size() : end;
    } else if (ch == u'0' || ch == u'#') {
      if (!afterPoint) {
        ++intSeen;
        // Right-aligned over the places: the first place takes any extra digits.
        putInt(std::max<qsizetype>(ints.size() - (p.intPlaces - intSeen), 0));
      } else if (fracSeen < frac.size()) {
        out += frac[fracSeen++];
      } else {
        ++fracSeen;
      }
    } else if (ch == u'.') {
      if (!afterPoint) {
        putInt(ints.size());
        if (!frac.isEmpty()) out += u'.';
      }
      afterPoint = true;
    } else if (ch == u',') {
      // Written with the digits.
    } else if ((ch == u'E' || ch == u'e') && p.scientific && k + 1 < t.size() &&
               (t[k + 1] == u'+' || t[k + 1] == u'-')) {
      putInt(ints.size());
      afterPoint = true;
      out += ch;
      if (d.exponent < 0) out += u'-';
      else if (t[k + 1] == u'+') out += u'+';
      k += 2;
      while (k < t.size() && t[k] == u'0') ++k;
      --k;
      out += QString::number(std::abs(d.exponent)).rightJustified(p.expDigits, u'0');
    } else {
      if (!afterPoint && intSeen == p.intPlaces) putInt(ints.size());
      out += ch;
    }
  }
  putInt(ints.size());
  return out;
}

}  // namespace

QString formatFloat(const QString& format, double v) {
  if (!std::isfinite(v) || format.isEmpty()) return floatToStr(v);
  const QStringList sections = sectionsOf(format);
  const double mag = std::fabs(v);
  Picture p = pictureOf(sections[0]);
  bool signWritten = v < 0;
  if (v < 0 && sections.size() > 1) {
    if (sections[1].isEmpty()) return floatToStr(v);  // an empty section for negatives: as FloatToStr
    p = pictureOf(sections[1]);
    signWritten = false;
  }
  // The zero section is for zero itself, not for what rounds to it.
  if (v == 0 && sections.size() > 2 && !sections[2].isEmpty()) p = pictureOf(sections[2]);
  // Past 17 digits before the point, Free Pascal writes the value as FloatToStr does.
  if (!p.scientific && mag >= 1e17) return floatToStr(v);
  // A negative value that rounds to zero keeps its sign ("-0.0").
  return render(p, digitsFor(mag, p), signWritten, v == 0);
}

}  // namespace zorva::scripting
