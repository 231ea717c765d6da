#pragma once

#include <QString>
#include <QStringList>

namespace zorva {

// The language folders under "locale" in the program's folder, by name; each
// is a language code ("fr", "pt_BR") the setting "language" may hold.
QStringList LanguageFolders(const QString& localeFolder);
QString localeFolder();

// What the language list shows for a folder: the language's own name when the
// code names a known language, otherwise the code itself.
QString LanguageCaption(const QString& code);

}  // namespace zorva
