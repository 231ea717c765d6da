#pragma once

#include <QStringList>

#include "moderation/reason_pack.h"

namespace zorva {

class Prompts;

// What the pack page of the settings dialog does: choose, create and delete
// packs, and edit the chosen pack's reasons and ads. Each change to the
// entries is written to the pack at once and becomes the lists in use.
class PackEditor {
 public:
  enum class Kind { Reasons, Ads };

  PackEditor(ReasonPack& inUse, Prompts& prompts) : inUse_(inUse), prompts_(prompts) {}

  const QStringList& packNames() const { return names_; }
  const QString& chosen() const { return chosen_; }
  Kind shownKind() const { return shown_; }
  void showKind(Kind kind) { shown_ = kind; }
  const QList<PackEntry>& entries(Kind kind) const { return kind == Kind::Reasons ? contents_.reasons : contents_.ads; }

  // The page opens: lists the packs and chooses the one in use.
  void open();
  // Another pack is chosen in the drop-down.
  void choose(const QString& name);
  void newPack();
  void deletePack();

  // The entry operations act on the kind shown. Titles and texts are trimmed.
  // False when nothing changed.
  bool addEntry(const PackEntry& entry);
  bool modifyEntry(int index, const PackEntry& entry);
  bool deleteEntry(int index);
  // Moves an entry to just before `before`, or to the end when `before` is
  // past the last entry.
  bool moveEntry(int from, int before);

 private:
  void refillNames();
  void readChosen();
  void save();

  ReasonPack& inUse_;
  Prompts& prompts_;
  QStringList names_;
  QString chosen_;
  Kind shown_ = Kind::Reasons;
  PackContents contents_;
};

}  // namespace zorva
