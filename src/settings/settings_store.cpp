/*
 * Builds the typed reads and writes of SettingsStore on the text calls each store overrides:
 * readValue, writeValue, eraseSection and readSectionValues. Numbers and flags travel as text;
 * readInteger parses them with ParseStoredInteger and returns the fallback for missing, unparsable
 * or out-of-range text. The setting overloads turn a descriptor's Latin-1 section, name and
 * fallback into QStrings before calling the named helpers.
 */
#include "settings/settings_store.h"

#include <limits>

#include "settings/value_format.h"

namespace zorva {

QString SettingsStore::readString(const QString& section, const QString& name, const QString& fallback) const {
  // Only a missing value gives the fallback; a value stored empty reads as empty.
  return readValue(section, name).value_or(fallback);
}

int SettingsStore::readInteger(const QString& section, const QString& name, int fallback) const {
  const std::optional<QString> text = readValue(section, name);
  if (!text) return fallback;
  const std::optional<qint64> number = ParseStoredInteger(*text);
  // Text parses as 64 bits, so "3000000000" lies outside int and gives the fallback instead of a
  // wrapped number.
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    return fallback;
  return int(*number);
}

bool SettingsStore::readBool(const QString& section, const QString& name, bool fallback) const {
  const int fallbackNumber = fallback ? 1 : 0;
  // A flag is an integer: "0" reads false, "2" or "-1" true, and non-numeric text gives the
  // fallback.
  return readInteger(section, name, fallbackNumber) != 0;
}

QStringList SettingsStore::readSectionNames(const QString& section) const {
  QStringList names;
  for (const NameValue& pair : readSectionValues(section)) names.append(pair.first);
  return names;
}

bool SettingsStore::valueExists(const QString& section, const QString& name) const {
  return readValue(section, name).has_value();
}

void SettingsStore::writeString(const QString& section, const QString& name, const QString& value) {
  writeValue(section, name, value);
}

void SettingsStore::writeInteger(const QString& section, const QString& name, int value) {
  writeValue(section, name, QString::number(value));
}

void SettingsStore::writeBool(const QString& section, const QString& name, bool value) {
  writeValue(section, name, boolText(value));
}

void SettingsStore::writeDateTime(const QString& section, const QString& name, const QDateTime& value) {
  writeValue(section, name, dateTimeText(value));
}

void SettingsStore::writeStyle(const QString& section, const QList<NameValue>& values) {
  // Erasing first drops names missing from values; in a ProfileFile the section then returns at
  // the file's end, each write saving unless a batch is open.
  eraseSection(section);
  for (const NameValue& pair : values) writeValue(section, pair.first, pair.second);
}

}  // namespace zorva

namespace zorva {

namespace {
QString text(const char* latin1) { return QString::fromLatin1(latin1); }
}  // namespace

bool SettingsStore::read(const BoolSetting& s) const { return readBool(text(s.section), text(s.name), s.fallback); }
int SettingsStore::read(const IntSetting& s) const { return readInteger(text(s.section), text(s.name), s.fallback); }
QString SettingsStore::read(const TextSetting& s) const {
  return readString(text(s.section), text(s.name), text(s.fallback));
}
bool SettingsStore::read(const setting::ForEvent<BoolSetting>& s) const {
  // The key is the event's text followed by the setting's name, so each event keeps its own value
  // in the setting's section.
  return readBool(text(s.setting.section), s.event + text(s.setting.name), s.setting.fallback);
}
QString SettingsStore::read(const setting::ForEvent<TextSetting>& s) const {
  return readString(text(s.setting.section), s.event + text(s.setting.name), text(s.setting.fallback));
}
void SettingsStore::write(const BoolSetting& s, bool value) { writeBool(text(s.section), text(s.name), value); }
void SettingsStore::write(const IntSetting& s, int value) { writeInteger(text(s.section), text(s.name), value); }
void SettingsStore::write(const TextSetting& s, const QString& value) {
  writeString(text(s.section), text(s.name), value);
}
void SettingsStore::write(const setting::ForEvent<BoolSetting>& s, bool value) {
  writeBool(text(s.setting.section), s.event + text(s.setting.name), value);
}
void SettingsStore::write(const setting::ForEvent<TextSetting>& s, const QString& value) {
  writeString(text(s.setting.section), s.event + text(s.setting.name), value);
}

}  // namespace zorva
