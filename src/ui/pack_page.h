#pragma once

#include <QWidget>
#include <functional>

#include "moderation/pack_editor.h"

class QComboBox;
class QTabWidget;
class QTreeWidget;

namespace zorva {

class EntryList;

// The pack page of the settings dialog: choose, create and delete packs and
// edit their reasons and ads.
class PackPage : public QWidget {
  Q_OBJECT
 public:
  // Asks for an entry with a caption; nothing when cancelled.
  using EntryDialog = std::function<std::optional<PackEntry>(const QString& caption, const PackEntry& entry)>;

  PackPage(ReasonPack& inUse, Prompts& prompts, EntryDialog entryDialog, QWidget* parent = nullptr);

  // Reads the pack list and the pack in use; called each time the page opens.
  void open();

  QComboBox* packs() const { return packs_; }
  QTabWidget* kinds() const { return kinds_; }
  QTreeWidget* list(PackEditor::Kind kind) const;
  const PackEditor& editor() const { return editor_; }

  void newPack();
  void deletePack();
  void newEntry();
  void modifyEntry();
  void deleteEntry();
  // A dragged entry dropped before the row `before` (or below the last row).
  void moveEntry(PackEditor::Kind kind, int from, int before);

 private:
  // Fills both lists from the editor; the selection stays only when asked for.
  void refill(bool keepSelection = false);
  void refillPacks();
  PackEditor::Kind shownKind() const;

  PackEditor editor_;
  EntryDialog entryDialog_;
  QComboBox* packs_;
  QTabWidget* kinds_;
  EntryList* reasons_;
  EntryList* ads_;
  bool filling_ = false;
};

}  // namespace zorva
