/*
 * Finds the language folders under the program's locale folder and names each one for display.
 */
#include "settings/language_folders.h"

#include <QDir>
#include <QLocale>

#include "settings/data_folders.h"

namespace zorva {

QStringList LanguageFolders(const QString& localeFolder) {
  return QDir(localeFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString localeFolder() { return programFolder() + QStringLiteral("/locale"); }

QString LanguageCaption(const QString& code) {
  const QLocale locale(code);
  if (locale.language() == QLocale::C) return code;
  QString name = locale.nativeLanguageName();
  // A code with an underscore, such as "pt_BR", also gets the territory's own name in parentheses.
  if (code.contains(u'_')) name += QStringLiteral(" (") + locale.nativeTerritoryName() + u')';
  return name.isEmpty() ? code : name;
}

}  // namespace zorva
