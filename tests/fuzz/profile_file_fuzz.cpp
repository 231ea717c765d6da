// libFuzzer target: the profile-file reader and what reads through it, a
// reason pack and hotkeys.ini, given arbitrary file contents; then one value
// written into the file must read back as written.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "automation/hotkey_file.h"
#include "automation/shortcut_text.h"
#include "fuzz/fuzz_check.h"
#include "moderation/reason_pack.h"
#include "settings/profile_file.h"

namespace {

QString filePath;

void writeFile(const uint8_t* data, size_t size) {
  QFile file(filePath);
  FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  static QTemporaryDir dir;
  FUZZ_CHECK(dir.isValid());
  filePath = dir.filePath(QStringLiteral("fuzz.ini"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeFile(data, size);
  {
    const zorva::ProfileFile file(filePath);
    // Every section and key the file lists reads back by that name (names that are
    // not valid UTF-8 cannot be: they are listed with replacement characters).
    for (const QString& section : file.readSections()) {
      if (section.contains(QChar::ReplacementCharacter)) continue;
      FUZZ_CHECK(file.sectionExists(section));
      for (const auto& [name, value] : file.readSectionValues(section)) {
        if (name.contains(QChar::ReplacementCharacter)) continue;
        FUZZ_CHECK(file.readValue(section, name).has_value());
      }
    }
    // The same file as hotkeys.ini.
    const QList<zorva::HotkeyEntry> hotkeys = zorva::readHotkeyEntries(file);
    for (const zorva::HotkeyEntry& entry : hotkeys) {
      if (const auto keys = zorva::parseShortcutText(entry.hkey); keys && !zorva::shortcutText(*keys).isEmpty())
        FUZZ_CHECK(zorva::lastHotkeyMatch(hotkeys, *keys).has_value());
    }
  }
  // The same file as a reason pack, in file order and sorted: the same entries.
  const auto pack = zorva::readPack(filePath, false);
  const auto sorted = zorva::readPack(filePath, true);
  FUZZ_CHECK(pack.has_value() && sorted.has_value());
  FUZZ_CHECK(pack->reasons.size() == sorted->reasons.size());
  FUZZ_CHECK(pack->ads.size() == sorted->ads.size());

  // Writing one value leaves a file from which that value reads back.
  {
    zorva::ProfileFile file(filePath);
    file.writeValue(QStringLiteral("Fuzz Check"), QStringLiteral("key"), QStringLiteral("written value"));
    FUZZ_CHECK(file.lastWriteSucceeded());
  }
  const zorva::ProfileFile reread(filePath);
  FUZZ_CHECK(reread.readValue(QStringLiteral("Fuzz Check"), QStringLiteral("key")) == QStringLiteral("written value"));
  return 0;
}
