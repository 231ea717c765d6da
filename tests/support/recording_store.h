#pragma once

#include <QStringList>

#include "settings/settings_store.h"

namespace zorva::testing {

// A settings store that passes everything on to another store and records
// each value written, as "Section/name=text", in order.
class RecordingStore : public SettingsStore {
 public:
  explicit RecordingStore(SettingsStore& inner) : inner_(inner) {}

  std::optional<QString> readValue(const QString& section, const QString& name) const override {
    return inner_.readValue(section, name);
  }
  void writeValue(const QString& section, const QString& name, const QString& text) override {
    writes.append(section + u'/' + name + u'=' + text);
    inner_.writeValue(section, name, text);
  }
  void deleteKey(const QString& section, const QString& name) override { inner_.deleteKey(section, name); }
  void eraseSection(const QString& section) override { inner_.eraseSection(section); }
  QStringList readSections() const override { return inner_.readSections(); }
  QList<NameValue> readSectionValues(const QString& section) const override {
    return inner_.readSectionValues(section);
  }
  bool sectionExists(const QString& section) const override { return inner_.sectionExists(section); }

  // The names written, without their sections and values.
  QStringList names() const {
    QStringList result;
    for (const QString& w : writes) result.append(w.section(u'/', 1).section(u'=', 0, 0));
    return result;
  }
  // The text last written for a name.
  QString written(const QString& name) const {
    for (qsizetype i = writes.size() - 1; i >= 0; --i)
      if (writes[i].section(u'/', 1).section(u'=', 0, 0) == name) return writes[i].section(u'=', 1);
    return QString();
  }

  QStringList writes;

 private:
  SettingsStore& inner_;
};

}  // namespace zorva::testing
