#include "platform/windows/run_key_startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QSettings>

namespace zorva::platform {

Q_LOGGING_CATEGORY(lcRunKey, "zorva.startup", QtWarningMsg)

void RunKeyStartup::setRegistered(bool on) {
  QSettings run(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
                QSettings::NativeFormat);
  if (on)
    run.setValue(QStringLiteral("Zorva"),
                 u'"' + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + u'"');
  else
    run.remove(QStringLiteral("Zorva"));
  run.sync();
  if (run.status() != QSettings::NoError) qCWarning(lcRunKey) << "the Run key could not be changed";
}

}  // namespace zorva::platform
