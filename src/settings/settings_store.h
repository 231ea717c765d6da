#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "settings/settings_table.h"

namespace zorva {

using NameValue = QPair<QString, QString>;

// A store of named text values grouped in sections: the program's settings
// key, or a profile (INI) file. Section and value names are compared without
// regard to letter case. Readers give their own defaults; a missing section or
// value is never an error.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored text, or nothing when the value is missing.
  virtual std::optional<QString> readValue(const QString& section, const QString& name) const = 0;
  virtual void writeValue(const QString& section, const QString& name, const QString& text) = 0;
  virtual void deleteKey(const QString& section, const QString& name) = 0;
  virtual void eraseSection(const QString& section) = 0;
  // Section names, in the store's own order.
  virtual QStringList readSections() const = 0;
  // The name=value pairs of a section, in the store's own order.
  virtual QList<NameValue> readSectionValues(const QString& section) const = 0;
  virtual bool sectionExists(const QString& section) const = 0;

  // While a batch lives, the store may keep its writes and put them in its
  // file together when the outermost batch ends, instead of one by one.
  // Reads in this process see every write at once either way.
  class WriteBatch {
   public:
    explicit WriteBatch(SettingsStore& store) : store_(store) { store_.beginWrites(); }
    ~WriteBatch() { store_.endWrites(); }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

   private:
    SettingsStore& store_;
  };

  QString readString(const QString& section, const QString& name, const QString& fallback) const;
  // An integer is read as text; text that is not a number gives the default.
  int readInteger(const QString& section, const QString& name, int fallback) const;
  // True for any non-zero integer; text that is not a number gives the default.
  bool readBool(const QString& section, const QString& name, bool fallback) const;
  QStringList readSectionNames(const QString& section) const;

  // The values of the settings table, each with its declared default.
  bool read(const BoolSetting& s) const;
  int read(const IntSetting& s) const;
  QString read(const TextSetting& s) const;
  bool read(const setting::ForEvent<BoolSetting>& s) const;
  QString read(const setting::ForEvent<TextSetting>& s) const;
  void write(const BoolSetting& s, bool value);
  void write(const IntSetting& s, int value);
  void write(const TextSetting& s, const QString& value);
  void write(const setting::ForEvent<BoolSetting>& s, bool value);
  void write(const setting::ForEvent<TextSetting>& s, const QString& value);
  bool valueExists(const QString& section, const QString& name) const;

  void writeString(const QString& section, const QString& name, const QString& value);
  void writeInteger(const QString& section, const QString& name, int value);
  void writeBool(const QString& section, const QString& name, bool value);
  void writeDateTime(const QString& section, const QString& name, const QDateTime& value);

  // The settings of a visual style: a set of named values kept together in one
  // section. Writing replaces the section's values.
  void writeStyle(const QString& section, const QList<NameValue>& values);
  QList<NameValue> readStyle(const QString& section) const { return readSectionValues(section); }

 protected:
  // Stores that write each value at once need not batch.
  virtual void beginWrites() {}
  virtual void endWrites() {}
};

}  // namespace zorva
