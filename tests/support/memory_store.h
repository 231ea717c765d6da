/*
 * In-memory settings store for tests. Sections are kept in creation order, each holding its
 * name-value pairs in the order first written, and every lookup of a section or name goes through
 * the case-insensitive compare in same().
 */
#pragma once

#include <QStringList>

#include "settings/settings_store.h"

namespace zorva::testing {

// A settings store that keeps its values in memory and starts empty, so every
// setting reads as its default until a test writes it. Names are compared
// without regard to letter case, as in the real stores.
class MemoryStore : public SettingsStore {
 public:
  std::optional<QString> readValue(const QString& section, const QString& name) const override {
    if (const Section* s = find(section)) {
      for (const NameValue& value : s->values)
        if (same(value.first, name)) return value.second;
    }
    return std::nullopt;
  }
  void writeValue(const QString& section, const QString& name, const QString& text) override {
    Section* s = find(section);
    // A new section keeps the spelling of its first write, and later writes in another letter case
    // land in it: writing to "Main" and then to "MAIN" leaves one section named "Main".
    if (!s) s = &sections_.emplace_back(Section{section, {}});
    for (NameValue& value : s->values) {
      if (same(value.first, name)) {
        // An existing name keeps its first spelling and position; only its text changes.
        value.second = text;
        return;
      }
    }
    s->values.append({name, text});
  }
  void deleteKey(const QString& section, const QString& name) override {
    // Removes every value whose name matches in any letter case; a missing section is ignored.
    if (Section* s = find(section)) s->values.removeIf([&](const NameValue& value) { return same(value.first, name); });
  }
  void eraseSection(const QString& section) override {
    sections_.removeIf([&](const Section& s) { return same(s.name, section); });
  }
  QStringList readSections() const override {
    QStringList names;
    for (const Section& s : sections_) names.append(s.name);
    return names;
  }
  QList<NameValue> readSectionValues(const QString& section) const override {
    const Section* s = find(section);
    return s ? s->values : QList<NameValue>();
  }
  bool sectionExists(const QString& section) const override { return find(section) != nullptr; }

 private:
  struct Section {
    QString name;
    QList<NameValue> values;
  };
  static bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
  const Section* find(const QString& section) const {
    for (const Section& s : sections_)
      if (same(s.name, section)) return &s;
    return nullptr;
  }
  Section* find(const QString& section) {
    // Reuses the const search and casts the result back, since the object searched is itself
    // non-const here.
    return const_cast<Section*>(static_cast<const MemoryStore*>(this)->find(section));
  }

  // A list rather than a hash, so readSections reports sections in creation order.
  QList<Section> sections_;
};

}  // namespace zorva::testing
