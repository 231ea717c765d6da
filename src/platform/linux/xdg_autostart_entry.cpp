#include "platform/linux/xdg_autostart_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

namespace zorva::platform {

Q_LOGGING_CATEGORY(lcStartup, "zorva.startup", QtWarningMsg)

namespace {

// One argument of an Exec line: always quoted, with the characters that
// quoting reserves escaped, "%" doubled (field codes), and then the string
// escape of the file format applied to the backslashes.
QString execArgument(const QString& argument) {
  QString quoted;
  for (const QChar c : argument) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    if (c == u'%') quoted += u'%';
    quoted += c;
  }
  quoted = u'"' + quoted + u'"';
  return quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
}

}  // namespace

QString XdgAutostartEntry::entryFile() {
  return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + QStringLiteral("/autostart/zorva.desktop");
}

QByteArray XdgAutostartEntry::entryText(const QString& programFile) {
  QString text = QStringLiteral(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Zorva\n"
      "Comment=Companion for Camfrog room operators\n"
      "Exec=%1\n"
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n");
  return text.arg(execArgument(programFile)).toUtf8();
}

void XdgAutostartEntry::setRegistered(bool on) {
  const QString file = entryFile();
  if (!on) {
    if (QFileInfo::exists(file) && !QFile::remove(file))
      qCWarning(lcStartup) << "could not remove the autostart entry" << file;
    return;
  }
  QDir().mkpath(QFileInfo(file).absolutePath());
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(entryText(QCoreApplication::applicationFilePath())) < 0 ||
      !out.commit())
    qCWarning(lcStartup) << "could not write the autostart entry" << file << out.errorString();
}

}  // namespace zorva::platform
