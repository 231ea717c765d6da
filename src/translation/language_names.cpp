/*
 * Turns a language code into an English display name. It checks a fixed table of regional variants
 * by exact match first, then asks Qt's ISO 639-1 lookup for two lowercase ASCII letters, and
 * otherwise returns the code in square brackets.
 */
#include "translation/language_names.h"

#include <QLocale>

#include <array>
#include <utility>

namespace zorva {

QString LanguageName(const QString& code) {
  // The table has nine entries. The match is exact, so "pt_br" misses "pt_BR", and since it is not
  // two letters it ends as "[pt_br]".
  static const std::array<std::pair<const char*, const char*>, 9> kRegions{{
      {"de_AT", "Austrian German"},
      {"de_CH", "Swiss German"},
      {"en_AU", "Australian English"},
      {"en_CA", "Canadian English"},
      {"en_GB", "British English"},
      {"en_US", "American English"},
      {"fr_BE", "Walloon"},
      {"nl_BE", "Flemish"},
      {"pt_BR", "Brazilian Portuguese"},
  }};
  for (const auto& [region, name] : kRegions)
    if (code == QLatin1String(region)) return QString::fromLatin1(name);
  // isLower alone would also accept non-ASCII lowercase letters, so the check below 128 keeps this
  // to a to z. "FR" fails the test and gives "[FR]".
  const bool twoLowerLetters =
      code.size() == 2 && code[0].isLower() && code[1].isLower() && code[0].unicode() < 128 && code[1].unicode() < 128;
  if (twoLowerLetters) {
    const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::ISO639Part1);
    // Qt answers AnyLanguage for a code it does not know, so "zz" falls through to "[zz]".
    if (language != QLocale::AnyLanguage) return QLocale::languageToString(language);
  }
  return QLatin1Char('[') + code + QLatin1Char(']');
}

}  // namespace zorva
