#pragma once

#include <QColor>
#include <QString>

namespace zorva {

// Turns the small markup of the connection panel and the user-list rows into
// Qt rich text: pictures by name become picture files, and a line with
// <ind x="N">...</ind> becomes a two-cell table whose first cell, holding what
// comes before the indent, is N pixels wide.
QString markupToRichText(const QString& markup);

// A colour that would be hard to read on a dark background (the dark blue of a
// friend, say) lifted to a light shade of the same hue, for rows drawn on a
// dark palette; unchanged when it reads well already.
QColor liftColourForDarkBackground(QColor colour);

// What a user-list row shows: the teen background, the picture's name, the
// nickname's colour ("#rrggbb", empty for the text colour), bold and the nickname.
struct UserRowLook {
  bool teen = false;
  QString picture;
  QString colour;
  bool bold = false;
  QString nickname;
};
UserRowLook userRowLook(const QString& row);

}  // namespace zorva
