/*
 * Turns the stored language value into a choice at start-up and at each later window, and builds
 * and indexes the settings dialog's language list. At start-up, whether a folder exists decides
 * the choice. Later windows use a fixed table of eight codes.
 */
#include "translation/language_selection.h"

#include <QDir>
#include <QFileInfo>

#include "translation/language_names.h"

namespace zorva {

std::optional<QString> startupLanguage(const QString& stored, const QString& localeRoot) {
  // "fr" checks localeRoot + "/fr". An empty value checks localeRoot itself and is returned empty,
  // which asks for the system's language.
  const QString folder = stored.isEmpty() ? localeRoot : localeRoot + QLatin1Char('/') + stored;
  if (!QFileInfo(folder).isDir()) return std::nullopt;
  return stored;
}

std::optional<QString> windowLanguage(const QString& stored) {
  static const char* const kCodes[] = {"en", "fr", "de", "es", "nl", "pt", "pl", "it"};
  bool number = false;
  // The value is trimmed, so " 3 " gives "de". "fr" does not parse as a number, so it gives no
  // choice.
  const int index = stored.trimmed().toInt(&number);
  if (!number || index < 1 || index > 8) return std::nullopt;
  return QString::fromLatin1(kCodes[index - 1]);
}

std::vector<LanguageChoice> languageChoices(const QString& localeRoot, const QString& defaultName) {
  // "Default" goes first with the empty code. An empty stored value and chosenLanguage's fallback
  // of 0 both land on it.
  std::vector<LanguageChoice> choices{{defaultName, QString()}};
  const QStringList folders = QDir(localeRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QString& code : folders) choices.push_back({LanguageName(code), code});
  return choices;
}

int chosenLanguage(const std::vector<LanguageChoice>& choices, const QString& stored) {
  // The first entry with an equal code wins.
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].code == stored) return static_cast<int>(i);
  return 0;
}

}  // namespace zorva
