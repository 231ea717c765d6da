#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace zorva {

// How a piece of text in a messages view looks. Colours are 0xRRGGBB.
struct TextStyle {
  QString font = QStringLiteral("Arial");
  int size = 10;  // points
  quint32 colour = 0x000000;
  std::optional<quint32> background;  // none: the view's own
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool link = false;
  quint32 hoverColour = 0x000000;      // links only
  quint32 hoverBackground = 0xFFFFFF;  // links only

  bool operator==(const TextStyle&) const = default;
};

// The styles of one view. Equal styles are shared; a style keeps its index
// while it is in use, and styles nothing uses are dropped by dropUnused, so the
// table stays as small as the set of styles the view shows. Style 0, the
// view's normal text, is never dropped.
class TextStyleTable {
 public:
  TextStyleTable();

  // The index of a style equal to `style`, added when there is none.
  int findOrAdd(const TextStyle& style);
  const TextStyle& at(int index) const { return *styles_[static_cast<size_t>(index)]; }

  // Items of the view that use a style.
  void addUse(int index) { ++uses_[static_cast<size_t>(index)]; }
  // Forgets every use (the view was emptied).
  void forgetUses();
  // Deletes the styles no item uses.
  void dropUnused();

  // The styles held.
  int count() const;

 private:
  std::vector<std::optional<TextStyle>> styles_;
  std::vector<int> uses_;
};

}  // namespace zorva
