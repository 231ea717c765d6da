#include "app/program_record.h"

#include <QDir>

#include "settings/registry_store.h"

namespace zorva {

void writeProgramRecord(const QDateTime& started, const QString& programFolder) {
  RegistryStore record(RegistryStore::programRecordKey());
  const QString section = QStringLiteral("Zorva");
  record.writeDateTime(section, QStringLiteral("started"), started);
  record.writeBool(section, QStringLiteral("runonce"), true);
  // The folder as the system writes paths, with a separator at the end.
  QString folder = QDir::toNativeSeparators(programFolder);
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  record.writeString(section, QStringLiteral("path_main"), folder);
  record.writeString(section, QStringLiteral("Version"), QStringLiteral("6.0"));
}

}  // namespace zorva
