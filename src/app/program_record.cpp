#include "app/program_record.h"

#include "settings/registry_store.h"

namespace zorva {

void writeProgramRecord(const QDateTime& started, const QString& programFolder) {
  RegistryStore record(RegistryStore::programRecordKey());
  const QString section = QStringLiteral("Zorva");
  record.writeDateTime(section, QStringLiteral("started"), started);
  record.writeBool(section, QStringLiteral("runonce"), true);
  record.writeString(section, QStringLiteral("path_main"),
                     programFolder.endsWith(u'/') ? programFolder : programFolder + u'/');
  record.writeString(section, QStringLiteral("Version"), QStringLiteral("6.0"));
}

}  // namespace zorva
