#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zorva {

// One emoticon code and the picture (0 to 39) that stands for it.
struct TEmoticonCode {
  QString Code;
  int ImageIndex = 0;
};

inline constexpr int kEmoticonPictures = 40;

// The 86 codes in the order they are tried; codes compare case-sensitively and
// the first that matches wins.
const std::vector<TEmoticonCode>& EmoticonTable();

// The code each of the 40 palette pictures inserts into the input box.
const QStringList& PaletteCodes();

// The entry whose code stands at `position` of `text`, or nullptr.
const TEmoticonCode* matchEmoticon(const QString& text, qsizetype position);

}  // namespace zorva
