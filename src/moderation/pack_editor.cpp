/*
 * Runs the pack page of the settings dialog. names_ lists the pack files in the packs folder,
 * chosen_ names the pack being edited and contents_ holds its reasons and ads. shown_ selects
 * which of the two lists the entry operations change. Every entry change that succeeds goes
 * through save(), which hands the whole contents to the ReasonPack in use and reports any failure
 * through Prompts.
 */
#include "moderation/pack_editor.h"

#include <QFile>
#include <QFileInfo>

#include "settings/data_folders.h"
#include "shared/prompts.h"
#include "shared/text_helpers.h"

#include "translation/catalogs.h"

namespace zorva {

namespace {
const QString kExtension = QStringLiteral("zvk");
// Passed to the name prompt as the characters a new pack name may contain.
const QString kAllowedNameCharacters =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.");

PackEntry trimmed(const PackEntry& entry) { return {trimText(entry.menu), trimText(entry.text)}; }
}  // namespace

void PackEditor::refillNames() { names_ = ListPacks(packsFolder(), kExtension); }

void PackEditor::readChosen() {
  // A pack that cannot be read leaves the lists as they were.
  if (std::optional<PackContents> contents = readPack(packPath(chosen_), true)) contents_ = *contents;
}

void PackEditor::open() {
  refillNames();
  chosen_.clear();
  contents_ = {};
  const QString inUse = inUse_.selectedName();
  // The pack in use is matched ignoring case, but the spelling from the folder listing is kept;
  // when nothing matches, chosen_ stays empty.
  for (const QString& name : names_) {
    if (name.compare(inUse, Qt::CaseInsensitive) == 0) chosen_ = name;
  }
  readChosen();
}

void PackEditor::choose(const QString& name) {
  chosen_ = name;
  // Choosing a pack always shows its reasons first.
  shown_ = Kind::Reasons;
  readChosen();
}

void PackEditor::newPack() {
  const std::optional<QString> name =
      prompts_.askName(_("New pack"), _("Enter a name for your new pack"),
                       _("Use only alphanumerical characters!"), kAllowedNameCharacters);
  if (!name) return;
  // An existing name is reported before an empty one, and either error creates nothing.
  if (QFileInfo::exists(packPath(*name)) && !name->isEmpty()) {
    prompts_.showError(_("This pack already exists!"), true);
    return;
  }
  if (name->isEmpty()) {
    prompts_.showError(_("You must enter a name!"), true);
    return;
  }
  ensureFolder(packsFolder());
  if (!CreatePackFile(packPath(*name))) {
    prompts_.showError(_("The pack \"%1\" could not be created.").arg(*name), false);
    return;
  }
  refillNames();
  // The listing is refreshed first so that the new pack is in the drop-down before it is chosen.
  choose(*name);
}

void PackEditor::deletePack() {
  if (chosen_.isEmpty()) return;
  // Only the exact name "default" is refused; after a deletion the editor falls back to that pack.
  if (chosen_ == QStringLiteral("default")) {
    prompts_.showError(_("Do not delete the default pack!"), false);
    return;
  }
  if (!prompts_.confirm(_("Do you really want to delete this pack ?\r\n\"%1\"").arg(chosen_))) return;
  QFile::remove(packPath(chosen_));
  refillNames();
  choose(QStringLiteral("default"));
}

void PackEditor::save() {
  // A failed write keeps the edit in contents_ and reports that it was not saved.
  switch (inUse_.SavePack(chosen_, contents_)) {
    case PackWriteResult::Written: return;
    case PackWriteResult::Missing:
      prompts_.showError(_("The pack \"%1\" is no longer there; the change was not saved.").arg(chosen_),
                         false);
      return;
    case PackWriteResult::TooManyEntries:
      prompts_.showError(
          _("A pack holds at most %1 reasons and %1 ads; the change was not saved.").arg(kMaxPackEntries),
          false);
      return;
    case PackWriteResult::WriteFailed:
      prompts_.showError(_("The pack \"%1\" could not be written; the change was not saved.").arg(chosen_),
                         false);
      return;
  }
}

bool PackEditor::addEntry(const PackEntry& entry) {
  QList<PackEntry>& list = shown_ == Kind::Reasons ? contents_.reasons : contents_.ads;
  // Each kind holds at most kMaxPackEntries entries; a full list shows an error and changes
  // nothing.
  if (list.size() >= kMaxPackEntries) {
    prompts_.showError((shown_ == Kind::Reasons ? _("A pack holds at most %1 reasons; this one is full.")
                                     : _("A pack holds at most %1 ads; this one is full."))
                           .arg(kMaxPackEntries),
                       true);
    return false;
  }
  list.append(trimmed(entry));
  save();
  return true;
}

bool PackEditor::modifyEntry(int index, const PackEntry& entry) {
  QList<PackEntry>& list = shown_ == Kind::Reasons ? contents_.reasons : contents_.ads;
  if (index < 0 || index >= list.size()) return false;
  list[index] = trimmed(entry);
  save();
  return true;
}

bool PackEditor::deleteEntry(int index) {
  QList<PackEntry>& list = shown_ == Kind::Reasons ? contents_.reasons : contents_.ads;
  // An out-of-range index removes nothing and makes the call return false.
  const bool removed = index >= 0 && index < list.size();
  if (removed) list.removeAt(index);
  save();  // the pack is written in any case
  return removed;
}

bool PackEditor::moveEntry(int from, int before) {
  QList<PackEntry>& list = shown_ == Kind::Reasons ? contents_.reasons : contents_.ads;
  if (from < 0 || from >= list.size() || before < 0) return false;
  // A `before` past the end is clamped to the size, which means the end. With [A,B,C,D], from 0
  // and before 3 take A out and insert it at 2, giving [B,C,A,D]; from 3 and before 1 give
  // [A,D,B,C].
  if (before > list.size()) before = int(list.size());
  // Moving an entry to just before itself or just before its successor keeps the order, so nothing
  // is saved.
  if (before == from || before == from + 1) return false;
  const PackEntry entry = list.takeAt(from);
  list.insert(before > from ? before - 1 : before, entry);
  save();
  return true;
}

}  // namespace zorva
