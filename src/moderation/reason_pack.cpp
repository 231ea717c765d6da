#include "moderation/reason_pack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/data_folders.h"
#include "settings/profile_file.h"
#include "settings/settings_store.h"

namespace zorva {

namespace {

QString sectionName(QChar kind, int position) {
  return QString(kind) + u'-' + QString::number(position).rightJustified(4, u'0');
}

PackEntry readEntry(const ProfileFile& file, const QString& section) {
  return {file.readString(section, QStringLiteral("menu"), QString()),
          file.readString(section, QStringLiteral("text"), QString())};
}

}  // namespace

QString packPath(const QString& name) {
  const QString exact = packsFolder() + u'/' + name + QStringLiteral(".zvk");
  if (QFileInfo::exists(exact) || name.isEmpty()) return exact;
  for (const QString& other : ListPacks(packsFolder(), QStringLiteral("zvk"))) {
    if (other.compare(name, Qt::CaseInsensitive) == 0) return packsFolder() + u'/' + other + QStringLiteral(".zvk");
  }
  return exact;
}

QStringList ListPacks(const QString& folder, const QString& extension) {
  QStringList names;
  const QFileInfoList files =
      QDir(folder).entryInfoList({QStringLiteral("*.") + extension}, QDir::Files | QDir::Hidden, QDir::Unsorted);
  for (const QFileInfo& file : files) names.append(file.fileName().chopped(extension.size() + 1));
  return names;
}

bool CreatePackFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write("\xEF\xBB\xBF", 3) == 3;
}

std::optional<PackContents> readPack(const QString& path, bool sorted) {
  if (!QFileInfo(path).isFile()) return std::nullopt;
  ProfileFile file(path);
  QStringList sections = file.readSections();
  if (sorted) {
    std::stable_sort(sections.begin(), sections.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  }
  PackContents contents;
  for (const QString& section : sections) {
    if (section.startsWith(u'R')) contents.reasons.append(readEntry(file, section));
    if (section.startsWith(u'A')) contents.ads.append(readEntry(file, section));
  }
  return contents;
}

PackWriteResult writePack(const QString& path, const PackContents& contents) {
  if (!QFileInfo(path).isFile()) return PackWriteResult::Missing;
  if (contents.reasons.size() > kMaxPackEntries || contents.ads.size() > kMaxPackEntries)
    return PackWriteResult::TooManyEntries;
  ProfileFile file(path);
  {
    ProfileFile::Batch batch(file);  // the file is written once, when the batch ends
    for (const QString& section : file.readSections()) file.eraseSection(section);
    auto write = [&file](QChar kind, const QList<PackEntry>& entries) {
      for (int k = 0; k < entries.size(); ++k) {
        file.writeString(sectionName(kind, k), QStringLiteral("menu"), entries[k].menu);
        file.writeString(sectionName(kind, k), QStringLiteral("text"), entries[k].text);
      }
    };
    write(u'R', contents.reasons);
    write(u'A', contents.ads);
  }
  return file.lastWriteSucceeded() ? PackWriteResult::Written : PackWriteResult::WriteFailed;
}

QString ReasonPack::selectedName() const { return settings_.read(setting::reasonpack); }

void ReasonPack::LoadPack(const std::function<void(const QString&)>& loaded) {
  reasons_.clear();
  ads_.clear();
  const QString name = selectedName();
  const std::optional<PackContents> contents = readPack(packPath(name), false);
  if (!contents) return;
  reasons_ = contents->reasons;
  ads_ = contents->ads;
  if (loaded) loaded(name);
}

PackWriteResult ReasonPack::SavePack(const QString& name, const PackContents& contents) {
  const PackWriteResult result = writePack(packPath(name), contents);
  // A pack that could not be written leaves the lists in use as they were.
  if (result != PackWriteResult::Written) return result;
  reasons_ = contents.reasons;
  ads_ = contents.ads;
  return result;
}

void installDefaultPacks(const QString& programFolder) {
  const QString source = programFolder + QStringLiteral("/packs");
  ensureFolder(packsFolder());
  // Filtered by suffix here: a name filter would bring the regular-expression
  // engine into every start.
  const QFileInfoList files = QDir(source).entryInfoList(QDir::Files);
  for (const QFileInfo& pack : files) {
    if (pack.suffix().compare(QLatin1String("zvk"), Qt::CaseInsensitive) != 0) continue;
    const QString target = packsFolder() + u'/' + pack.fileName();
    if (!QFileInfo::exists(target)) QFile::copy(pack.filePath(), target);
  }
}

}  // namespace zorva
