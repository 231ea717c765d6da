#pragma once

#include <QString>

namespace zorva::translation {

// The text domains: one per window, and "default" for texts built at run time.
inline constexpr const char* kMainWindowDomain = "mainbox";
inline constexpr const char* kMessagesBoxDomain = "msgbox";
inline constexpr const char* kSettingsDomain = "settings";
inline constexpr const char* kActionsBoxDomain = "actionsbox";
inline constexpr const char* kPackEntryDomain = "reasonentry";
inline constexpr const char* kDefaultDomain = "default";

// The GNU gettext catalogs of the program: locale/<code>/LC_MESSAGES/<domain>.mo
// under `localeRoot`, compiled by msgfmt and read by the program itself. Every
// lookup goes to the language selected last; nothing is translated until a
// language is selected. Selecting a language changes nothing in the process
// environment, so the processes the program starts keep the user's language.
//
// Selects `code` ("fr", "pt_BR", or a list "fr:de"); the empty code selects the
// system's language (LANGUAGE, else LC_ALL, LC_MESSAGES or LANG). Each language
// falls back to its shorter names ("pt_BR" to "pt"), domain by domain, as
// gettext does.
void selectLanguage(const QString& localeRoot, const QString& code);
// Back to the texts as written in the program.
void deselectLanguage();
bool languageSelected();

// The translation of `text` in `domain`, or `text` itself where the catalog
// has none, or is missing, or does not declare the UTF-8 character set.
QString translate(const char* domain, const QString& text);

}  // namespace zorva::translation

namespace zorva {

// The translation of a text the program builds at run time (the default domain).
QString _(const char* text);
QString _(const QString& text);

}  // namespace zorva

// Marks a text for the catalogs where it is written; it is translated where it is used.
#define N_(text) text

namespace zorva {}  // namespace zorva
