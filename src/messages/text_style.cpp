/*
 * Keeps a view's styles in slots that can be emptied and reused, with one use count per slot.
 * Style 0 is made by the constructor and is never emptied.
 */
#include "messages/text_style.h"

namespace zorva {

TextStyleTable::TextStyleTable() {
  styles_.emplace_back(TextStyle{});
  uses_.push_back(0);
}

int TextStyleTable::findOrAdd(const TextStyle& style) {
  // The first empty slot is remembered, but it is used only when no equal style is found.
  int freeSlot = -1;
  for (size_t i = 0; i < styles_.size(); ++i) {
    if (!styles_[i]) {
      if (freeSlot < 0) freeSlot = static_cast<int>(i);
    } else if (*styles_[i] == style) {
      return static_cast<int>(i);
    }
  }
  if (freeSlot >= 0) {
    styles_[static_cast<size_t>(freeSlot)] = style;
    uses_[static_cast<size_t>(freeSlot)] = 0;
    return freeSlot;
  }
  styles_.emplace_back(style);
  uses_.push_back(0);
  return static_cast<int>(styles_.size() - 1);
}

void TextStyleTable::forgetUses() {
  for (int& uses : uses_) uses = 0;
}

void TextStyleTable::dropUnused() {
  for (size_t i = 1; i < styles_.size(); ++i)
    if (uses_[i] == 0) styles_[i].reset();
  // Only trailing empty slots are removed, so live styles keep their indices.
  while (styles_.size() > 1 && !styles_.back()) {
    styles_.pop_back();
    uses_.pop_back();
  }
}

int TextStyleTable::count() const {
  int n = 0;
  for (const auto& style : styles_) n += style ? 1 : 0;
  return n;
}

}  // namespace zorva
