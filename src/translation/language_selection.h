#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace zorva {

// Which language the program shows, from the stored `language` value and the
// "locale" folder of catalogs beside the program.

// At start-up: the stored text names a folder under `localeRoot`; when that
// folder exists its code is selected. The empty value names the "locale"
// folder itself, so the system's language is selected whenever it exists.
// No value: nothing is selected and the texts stay as written.
std::optional<QString> startupLanguage(const QString& stored, const QString& localeRoot);

// For each later window: the stored value read as a whole number selects
// 1 "en", 2 "fr", 3 "de", 4 "es", 5 "nl", 6 "pt", 7 "pl", 8 "it"; anything
// else (a stored code reads as 0) selects nothing, so the start-up choice stays.
std::optional<QString> windowLanguage(const QString& stored);

// One entry of the settings dialog's language list.
struct LanguageChoice {
  QString name;
  QString code;
};

// "Default" (as given, translated by the caller) with the empty code, then one
// entry per folder under `localeRoot` in the order the file system lists them,
// named by LanguageName.
std::vector<LanguageChoice> languageChoices(const QString& localeRoot, const QString& defaultName);

// The entry whose code is the stored value; the first ("Default") when none is.
int chosenLanguage(const std::vector<LanguageChoice>& choices, const QString& stored);

}  // namespace zorva
