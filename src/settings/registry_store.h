#pragma once

#include <QString>
#include <QStringList>
#include <utility>

#include "settings/settings_store.h"

namespace zorva {

// A registry key of the current user. On Windows it is the key itself,
// HKEY_CURRENT_USER\<key>: each section is a subkey, every value is written as
// a registry string, and reads take strings and the decimal text of 32- and
// 64-bit numbers (how other programs store numbers, such as the client's
// port). On Linux each key lives in an INI file under the configuration
// folder: "Software\Vendor\Product" is the file Vendor/Product.ini, its values
// sit in the file's [General] section and each subkey is a section of its
// own; a key with a single name under "Software" ("Software\Camfrog") is the
// file Camfrog/Camfrog.ini.
//
// A store object reads and writes its key; sections are the key's subkeys.
// Every read sees what other programs have written since, and every write
// reaches the registry or the file at once.
class RegistryStore : public SettingsStore {
 public:
  explicit RegistryStore(QString key) : key_(std::move(key)) {}

  // The program's settings: sections Settings, Events, Shortcuts and Skin.
  static QString settingsKey() { return QStringLiteral("Software\\Tarnbeck\\Zorva"); }
  // The program record is written with this root and the section "Zorva", so
  // its values land directly in the settings key.
  static QString programRecordKey() { return QStringLiteral("Software\\Tarnbeck"); }
  // The Camfrog client's own key; its value CurrentCommPort is the client's port.
  static QString camfrogKey() { return QStringLiteral("Software\\Camfrog"); }

#ifndef Q_OS_WIN
  // The INI file and section that hold a key's values (Linux only).
  struct Location {
    QString file;
    QString section;  // empty for the file's [General] section
  };
  static Location locate(const QString& key);
#endif

  // Writes a 32-bit number as other programs keep numbers, such as the
  // client its port: a DWORD value on Windows, its decimal text on Linux.
  void writeDword(const QString& section, const QString& name, quint32 value);

  std::optional<QString> readValue(const QString& section, const QString& name) const override;
  void writeValue(const QString& section, const QString& name, const QString& text) override;
  void deleteKey(const QString& section, const QString& name) override;
  void eraseSection(const QString& section) override;
  QStringList readSections() const override;
  QList<NameValue> readSectionValues(const QString& section) const override;
  bool sectionExists(const QString& section) const override;

 protected:
#ifndef Q_OS_WIN
  // The registry takes each write at once; INI files are written per batch.
  void beginWrites() override { ++batchDepth_; }
  void endWrites() override;
#endif

 private:
#ifndef Q_OS_WIN
  int batchDepth_ = 0;
  QStringList pendingFiles_;
#endif

  // The key of a section: the store's key itself for the empty section.
  QString subkey(const QString& section) const { return section.isEmpty() ? key_ : key_ + u'\\' + section; }

  QString key_;
};

}  // namespace zorva
