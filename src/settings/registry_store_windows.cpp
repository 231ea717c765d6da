// The settings store over the current user's registry. The registry compares
// key and value names without regard to case and keeps the spelling a name
// was created with, which is what the store promises.
#include <windows.h>

#include <QLoggingCategory>
#include <cstring>
#include <vector>

#include "settings/registry_store.h"

namespace zorva {

Q_LOGGING_CATEGORY(lcRegistry, "zorva.settings", QtWarningMsg)

namespace {

LPCWSTR wide(const QString& text) { return reinterpret_cast<LPCWSTR>(text.utf16()); }

// An open key of the current user, closed when this goes.
class Key {
 public:
  Key(const QString& path, REGSAM access) {
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(path), 0, access, &handle_) != ERROR_SUCCESS) handle_ = nullptr;
  }
  ~Key() {
    if (handle_) RegCloseKey(handle_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }
  HKEY handle() const { return handle_; }

 private:
  HKEY handle_ = nullptr;
};

QString fromWide(const wchar_t* text, size_t length) {
  // Stored strings may or may not end in a zero; the text ends at the first.
  size_t end = 0;
  while (end < length && text[end] != L'\0') ++end;
  return QString::fromWCharArray(text, qsizetype(end));
}

// The text of a value's data: strings as they are (expandable ones with the
// environment filled in), numbers in decimal. Other kinds are not settings.
std::optional<QString> valueText(DWORD type, const std::vector<BYTE>& data) {
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      const QString text = fromWide(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
      if (type == REG_SZ) return text;
      const DWORD needed = ExpandEnvironmentStringsW(wide(text), nullptr, 0);
      if (needed == 0) return text;
      std::vector<wchar_t> expanded(needed);
      if (ExpandEnvironmentStringsW(wide(text), expanded.data(), needed) == 0) return text;
      return fromWide(expanded.data(), expanded.size());
    }
    case REG_DWORD: {
      quint32 number = 0;
      if (data.size() < sizeof number) return std::nullopt;
      std::memcpy(&number, data.data(), sizeof number);
      return QString::number(number);
    }
    case REG_QWORD: {
      quint64 number = 0;
      if (data.size() < sizeof number) return std::nullopt;
      std::memcpy(&number, data.data(), sizeof number);
      return QString::number(number);
    }
    default: return std::nullopt;
  }
}

std::optional<QString> queryValue(HKEY key, const QString& name) {
  // Another program may change the value between the two calls; then the
  // size is asked for again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, wide(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    // Room for a closing zero the stored string may lack.
    std::vector<BYTE> data(size + sizeof(wchar_t), 0);
    size = DWORD(data.size());
    const LSTATUS status = RegQueryValueExW(key, wide(name), nullptr, &type, data.data(), &size);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::nullopt;
    data.resize(size);
    return valueText(type, data);
  }
  return std::nullopt;
}

struct KeyCounts {
  DWORD subkeys = 0, values = 0, longestSubkey = 0, longestValueName = 0, largestValue = 0;
};

KeyCounts counts(HKEY key) {
  KeyCounts c;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &c.subkeys, &c.longestSubkey, nullptr, &c.values,
                       &c.longestValueName, &c.largestValue, nullptr, nullptr) != ERROR_SUCCESS)
    return {};
  return c;
}

}  // namespace

std::optional<QString> RegistryStore::readValue(const QString& section, const QString& name) const {
  const Key key(subkey(section), KEY_QUERY_VALUE);
  if (!key) return std::nullopt;
  return queryValue(key.handle(), name);
}

void RegistryStore::writeValue(const QString& section, const QString& name, const QString& text) {
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, wide(subkey(section)), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_SET_VALUE, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) {
    // The string with its closing zero, as the registry stores strings.
    const auto bytes = DWORD((text.size() + 1) * sizeof(wchar_t));
    status = RegSetValueExW(key, wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide(text)), bytes);
    RegCloseKey(key);
  }
  if (status != ERROR_SUCCESS)
    qCWarning(lcRegistry) << "could not write" << name << "in" << subkey(section) << "error" << status;
}

void RegistryStore::writeDword(const QString& section, const QString& name, quint32 value) {
  const DWORD number = value;
  const LSTATUS status =
      RegSetKeyValueW(HKEY_CURRENT_USER, wide(subkey(section)), wide(name), REG_DWORD, &number, sizeof number);
  if (status != ERROR_SUCCESS)
    qCWarning(lcRegistry) << "could not write" << name << "in" << subkey(section) << "error" << status;
}

void RegistryStore::deleteKey(const QString& section, const QString& name) {
  const Key key(subkey(section), KEY_SET_VALUE);
  if (key) RegDeleteValueW(key.handle(), wide(name));
}

void RegistryStore::eraseSection(const QString& section) {
  // The empty section is the store's own key, which is never erased.
  if (section.isEmpty()) return;
  const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, wide(subkey(section)));
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
    qCWarning(lcRegistry) << "could not erase" << subkey(section) << "error" << status;
}

QStringList RegistryStore::readSections() const {
  const Key key(key_, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE);
  QStringList sections;
  if (!key) return sections;
  std::vector<wchar_t> name(counts(key.handle()).longestSubkey + 1);
  for (DWORD index = 0;; ++index) {
    DWORD length = DWORD(name.size());
    const LSTATUS status = RegEnumKeyExW(key.handle(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_MORE_DATA) {
      // A longer name was added since the key was measured.
      name.resize(name.size() * 2 + 256);
      --index;
      continue;
    }
    if (status != ERROR_SUCCESS) break;
    sections.append(QString::fromWCharArray(name.data(), length));
  }
  return sections;
}

QList<NameValue> RegistryStore::readSectionValues(const QString& section) const {
  const Key key(subkey(section), KEY_QUERY_VALUE);
  QList<NameValue> values;
  if (!key) return values;
  const KeyCounts measured = counts(key.handle());
  std::vector<wchar_t> name(measured.longestValueName + 1);
  std::vector<BYTE> data(measured.largestValue + sizeof(wchar_t));
  for (DWORD index = 0;; ++index) {
    DWORD nameLength = DWORD(name.size());
    DWORD type = 0;
    DWORD size = DWORD(data.size());
    const LSTATUS status =
        RegEnumValueW(key.handle(), index, name.data(), &nameLength, nullptr, &type, data.data(), &size);
    if (status == ERROR_MORE_DATA) {
      // The value grew since the key was measured.
      name.resize(name.size() * 2 + 256);
      data.resize(data.size() * 2 + 256);
      --index;
      continue;
    }
    if (status != ERROR_SUCCESS) break;
    std::vector<BYTE> stored(data.begin(), data.begin() + size);
    if (const std::optional<QString> text = valueText(type, stored))
      values.append({QString::fromWCharArray(name.data(), nameLength), *text});
  }
  return values;
}

bool RegistryStore::sectionExists(const QString& section) const {
  // As in a file, a section without values or subsections is not there.
  const Key key(subkey(section), KEY_QUERY_VALUE);
  if (!key) return false;
  const KeyCounts c = counts(key.handle());
  return c.values > 0 || c.subkeys > 0;
}

}  // namespace zorva
