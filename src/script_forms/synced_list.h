#pragma once
// The Items or Lines of a list box, combo box or memo: a TStrings the script changes as
// any list, shown by the widget. The script's changes reach the widget before events are
// processed and before the control is read or changed (flush); the user's edits come
// back at once (pulled).

#include "scripting/string_list.h"

#include <functional>

namespace zorva::scriptforms {

struct SyncedList : scripting::StringListObject {
  std::function<void(const QStringList&)> show;  // puts the items into the widget
  QStringList shown;                             // what the widget shows now

  void flush() {
    if (items == shown || !show) return;
    shown = items;
    show(items);
  }
  void pulled(const QStringList& lines) {
    items = lines;
    shown = lines;
  }
  void release() override {
    StringListObject::release();
    show = nullptr;
  }
};

}  // namespace zorva::scriptforms
