#include "platform/linux/proc_system_info.h"

#include <QFile>
#include <QSysInfo>

namespace zorva::platform {

ProcSystemInfo::ProcSystemInfo(QString procFolder) : proc_(std::move(procFolder)) {}

QString ProcSystemInfo::osProductName() const { return QSysInfo::prettyProductName(); }

QString ProcSystemInfo::processorName() const {
  QFile file(proc_ + QStringLiteral("/cpuinfo"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  // x86 names the processor "model name"; other machines use "Processor",
  // "cpu model" or "Hardware".
  static const char* const keys[] = {"model name", "Processor", "cpu model", "Hardware"};
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (const char* key : keys) {
    for (const QByteArray& line : lines) {
      const qsizetype colon = line.indexOf(':');
      if (colon < 0) continue;
      if (line.left(colon).trimmed() == key) return QString::fromUtf8(line.mid(colon + 1).trimmed());
    }
  }
  return QString();
}

std::chrono::milliseconds ProcSystemInfo::uptime() const {
  QFile file(proc_ + QStringLiteral("/uptime"));
  if (!file.open(QIODevice::ReadOnly)) return std::chrono::milliseconds(0);
  bool ok = false;
  const double seconds = file.readAll().split(' ').value(0).toDouble(&ok);
  if (!ok || seconds < 0) return std::chrono::milliseconds(0);
  return std::chrono::milliseconds(qint64(seconds * 1000.0));
}

}  // namespace zorva::platform
