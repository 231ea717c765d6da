#include "settings/registry_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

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

// A QSettings positioned in the group that holds a key's values. Group names
// are matched without regard to case; `create` makes a missing group under
// the asked-for spelling.
struct OpenKey {
  OpenKey(const RegistryStore::Location& where, bool create)
      : settings(where.file, QSettings::IniFormat) {
    settings.sync();  // take in what other programs wrote since the last look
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
    }
  }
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

  QSettings settings;
  bool present = true;
};

}  // namespace

RegistryStore::RegistryStore(QString key) : key_(std::move(key)) {}
RegistryStore::~RegistryStore() = default;

RegistryStore::Location RegistryStore::locate(const QString& key) {
  const QStringList parts = keyParts(key);
  const QString root = configFolder();
  if (parts.isEmpty()) return {root + QStringLiteral("/Software.ini"), QString()};
  if (parts.size() == 1) return {root + u'/' + parts[0] + u'/' + parts[0] + QStringLiteral(".ini"), QString()};
  return {root + u'/' + parts[0] + u'/' + parts[1] + QStringLiteral(".ini"), parts.mid(2).join(u'\\')};
}

QString RegistryStore::subkey(const QString& section) const {
  return section.isEmpty() ? key_ : key_ + u'\\' + section;
}

std::optional<QString> RegistryStore::readValue(const QString& section, const QString& name) const {
  OpenKey open(locate(subkey(section)), false);
  if (!open.present) return std::nullopt;
  const QString actual = open.valueName(name);
  if (actual.isEmpty()) return std::nullopt;
  return OpenKey::text(open.settings.value(actual));
}

void RegistryStore::writeValue(const QString& section, const QString& name, const QString& text) {
  const Location where = locate(subkey(section));
  ensureFolder(QFileInfo(where.file).absolutePath());
  OpenKey open(where, true);
  const QString actual = open.valueName(name);
  open.settings.setValue(actual.isEmpty() ? name : actual, text);
  open.settings.sync();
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
  for (const QString& name : open.settings.childKeys())
    values.append({name, OpenKey::text(open.settings.value(name))});
  return values;
}

bool RegistryStore::sectionExists(const QString& section) const {
  OpenKey open(locate(subkey(section)), false);
  if (!open.present) return false;
  return !open.settings.childKeys().isEmpty() || !open.settings.childGroups().isEmpty();
}

}  // namespace zorva
