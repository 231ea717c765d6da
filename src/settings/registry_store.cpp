#include "settings/registry_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <map>
#include <memory>
#include <utility>

#include "settings/data_folders.h"

namespace zorva {

namespace {

QStringList keyParts(const QString& key) {
  QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
  if (!parts.isEmpty() && parts.front().compare(QStringLiteral("Software"), Qt::CaseInsensitive) == 0)
    parts.removeFirst();
  return parts;
}

QString findIgnoringCase(const QStringList& names, const QString& wanted) {
  for (const QString& name : names) {
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
  }
  return QString();
}

// One INI file, parsed once and kept for the whole run. Reads cost a lookup
// in memory: the file is compared with what was read (QSettings::sync) at the
// first use after each pass of the event loop, so a change another program
// makes is seen at the next use after the loop ran, and a burst of reads
// handled in one pass costs one check. Code that waits without running the
// event loop still sees changes: a check is at most kRecheckMs old. Writes go
// through the same object and reach the file at once.
struct IniFile {
  static constexpr qint64 kRecheckMs = 100;

  explicit IniFile(const QString& path) : settings(path, QSettings::IniFormat) {}

  // Takes in what other programs wrote since the last check.
  void refresh() {
    if (checked && sinceCheck.elapsed() < kRecheckMs) return;
    settings.sync();
    sinceCheck.start();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (!checked) {
      // The next pass of the event loop asks for a new check.
      QMetaObject::invokeMethod(
          app,
          [this] {
            const QMutexLocker lock(&mutex);
            checked = false;
          },
          Qt::QueuedConnection);
    }
    checked = true;
  }

  QMutex mutex;  // the store may be used from more than one thread
  QSettings settings;
  QElapsedTimer sinceCheck;
  bool checked = false;
};

IniFile& iniFile(const QString& path) {
  static QMutex filesMutex;
  static std::map<QString, std::unique_ptr<IniFile>> files;
  const QMutexLocker lock(&filesMutex);
  std::unique_ptr<IniFile>& file = files[path];
  if (!file) file = std::make_unique<IniFile>(path);
  return *file;
}

// The kept QSettings of a key's file, positioned in the group that holds the
// key's values for as long as this object lives. Group names are matched
// without regard to case; `create` makes a missing group under the asked-for
// spelling.
struct OpenKey {
  OpenKey(const RegistryStore::Location& where, bool create)
      : file(iniFile(where.file)), lock(&file.mutex), settings(file.settings) {
    file.refresh();
    if (where.section.isEmpty()) return;
    const QStringList path = where.section.split(u'\\', Qt::SkipEmptyParts);
    for (const QString& part : path) {
      QString actual = findIgnoringCase(settings.childGroups(), part);
      if (actual.isEmpty()) {
        if (!create) {
          present = false;
          return;
        }
        actual = part;
      }
      settings.beginGroup(actual);
      ++depth;
    }
  }
  ~OpenKey() {
    for (; depth > 0; --depth) settings.endGroup();
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  // The stored spelling of a value name, or empty when the value is missing.
  QString valueName(const QString& name) const {
    if (settings.contains(name)) return name;
    return findIgnoringCase(settings.childKeys(), name);
  }
  static QString text(const QVariant& value) {
    // A list is what QSettings makes of an unquoted value with commas that
    // another program wrote; the text is what was meant.
    if (value.metaType().id() == QMetaType::QStringList) return value.toStringList().join(u',');
    return value.toString();
  }

  IniFile& file;
  QMutexLocker<QMutex> lock;
  QSettings& settings;
  bool present = true;
  int depth = 0;  // groups entered
};

}  // namespace

RegistryStore::Location RegistryStore::locate(const QString& key) {
  const QStringList parts = keyParts(key);
  const QString root = configFolder();
  if (parts.isEmpty()) return {root + QStringLiteral("/Software.ini"), QString()};
  if (parts.size() == 1) return {root + u'/' + parts[0] + u'/' + parts[0] + QStringLiteral(".ini"), QString()};
  return {root + u'/' + parts[0] + u'/' + parts[1] + QStringLiteral(".ini"), parts.mid(2).join(u'\\')};
}

std::optional<QString> RegistryStore::readValue(const QString& section, const QString& name) const {
  OpenKey open(locate(subkey(section)), false);
  if (!open.present) return std::nullopt;
  const QString actual = open.valueName(name);
  if (actual.isEmpty()) return std::nullopt;
  return OpenKey::text(open.settings.value(actual));
}

void RegistryStore::writeDword(const QString& section, const QString& name, quint32 value) {
  writeValue(section, name, QString::number(value));
}

void RegistryStore::writeValue(const QString& section, const QString& name, const QString& text) {
  const Location where = locate(subkey(section));
  ensureFolder(QFileInfo(where.file).absolutePath());
  OpenKey open(where, true);
  const QString actual = open.valueName(name);
  open.settings.setValue(actual.isEmpty() ? name : actual, text);
  if (batchDepth_ > 0) {
    if (!pendingFiles_.contains(where.file)) pendingFiles_.append(where.file);
    return;
  }
  open.settings.sync();
}

void RegistryStore::endWrites() {
  if (--batchDepth_ > 0) return;
  for (const QString& file : std::exchange(pendingFiles_, {})) {
    IniFile& ini = iniFile(file);
    const QMutexLocker lock(&ini.mutex);
    ini.settings.sync();
  }
}

void RegistryStore::deleteKey(const QString& section, const QString& name) {
  OpenKey open(locate(subkey(section)), false);
  if (!open.present) return;
  const QString actual = open.valueName(name);
  if (actual.isEmpty()) return;
  open.settings.remove(actual);
  open.settings.sync();
}

void RegistryStore::eraseSection(const QString& section) {
  if (section.isEmpty()) return;
  OpenKey open(locate(subkey(section)), false);
  if (!open.present) return;
  open.settings.remove(QString());  // everything in the current group
  open.settings.sync();
}

QStringList RegistryStore::readSections() const {
  const Location where = locate(key_);
  OpenKey open(where, false);
  if (!open.present) return {};
  QStringList sections = open.settings.childGroups();
  if (where.section.isEmpty() && keyParts(key_).size() == 1) {
    // A vendor key's subkeys are the product files in its folder.
    const QFileInfo own(where.file);
    const QStringList files = QDir(own.absolutePath()).entryList({QStringLiteral("*.ini")}, QDir::Files);
    for (const QString& file : files) {
      if (file != own.fileName()) sections.append(QFileInfo(file).completeBaseName());
    }
  }
  return sections;
}

QList<NameValue> RegistryStore::readSectionValues(const QString& section) const {
  OpenKey open(locate(subkey(section)), false);
  QList<NameValue> values;
  if (!open.present) return values;
  for (const QString& name : open.settings.childKeys()) values.append({name, OpenKey::text(open.settings.value(name))});
  return values;
}

bool RegistryStore::sectionExists(const QString& section) const {
  OpenKey open(locate(subkey(section)), false);
  if (!open.present) return false;
  return !open.settings.childKeys().isEmpty() || !open.settings.childGroups().isEmpty();
}

}  // namespace zorva
