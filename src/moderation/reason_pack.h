#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zorva {

class SettingsStore;

// One entry of a pack: the title shown in menus and the text that is sent.
struct PackEntry {
  QString menu;
  QString text;
  bool operator==(const PackEntry&) const = default;
};

using ReasonList = QList<PackEntry>;
using AdList = QList<PackEntry>;

// A pack's numbering has four digits: at most this many entries of each kind.
inline constexpr int kMaxPackEntries = 10000;

// The file of a pack in the packs folder. Pack names are compared without
// regard to letter case, as on the file systems packs come from: when no file
// has the exact name, a file whose name differs only in case is taken.
QString packPath(const QString& name);

// The pack names (file names without ".zvk") in a folder, in the order the
// file system lists them. Folders are skipped.
QStringList ListPacks(const QString& folder, const QString& extension);

// Creates (or empties) a pack file holding only the UTF-8 byte order mark.
bool CreatePackFile(const QString& path);

// The two lists of a pack file. `sorted` orders the sections by name (ignoring
// letter case), as the settings page shows them; otherwise they keep the
// file's own order, as the menus show them. Sections whose name starts with an
// upper-case "R" are reasons, with "A" ads; others are ignored. Nothing when
// the file is missing.
struct PackContents {
  ReasonList reasons;
  AdList ads;
};
std::optional<PackContents> readPack(const QString& path, bool sorted);

enum class PackWriteResult { Written, Missing, TooManyEntries, WriteFailed };
// Rewrites a pack file that is present: every section removed, then "R-0000"...
// for the reasons and "A-0000"... for the ads. A missing file or more than
// kMaxPackEntries entries of a kind writes nothing; a write the disk refuses
// is reported.
PackWriteResult writePack(const QString& path, const PackContents& contents);

// The reason pack in use, held by the main window: its lists fill every reason
// and ad menu. The settings name the pack.
class ReasonPack {
 public:
  explicit ReasonPack(const SettingsStore& settings) : settings_(settings) {}

  const ReasonList& reasons() const { return reasons_; }
  const AdList& ads() const { return ads_; }

  // The name of the pack chosen in the settings: "reasonpack", default "default".
  QString selectedName() const;
  // Loads the pack selectedName() names.
  // A missing file leaves both lists empty. `loaded` receives the name of the
  // pack that was loaded (for the splash screen's progress line).
  void LoadPack(const std::function<void(const QString& packName)>& loaded = {});
  // Rewrites the named pack from the given lists and takes them as the lists
  // in use. Nothing changes when the file has vanished or a list is too long.
  PackWriteResult SavePack(const QString& name, const PackContents& contents);

 private:
  const SettingsStore& settings_;
  ReasonList reasons_;
  AdList ads_;
};

// Copies the packs that come with the program (the folder "packs" of the
// program's data) into the packs folder where they are missing.
void installDefaultPacks(const QString& programFolder);

}  // namespace zorva
