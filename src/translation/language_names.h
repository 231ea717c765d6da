#pragma once

#include <QString>

namespace zorva {

// The English display name of a language code: the names of the regional
// variants the program knows, else the English name of a two-letter ISO 639-1
// code, else "[" + code + "]". Codes are compared exactly (case counts).
QString LanguageName(const QString& code);

}  // namespace zorva
