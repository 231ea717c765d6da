/*
 * Builds the program's folder and file paths on every call from environment variables, Qt's
 * standard locations and the executable's position. User data lives under "Zorva Data" in the
 * documents folder, and each subfolder is appended to dataFolder. programFolder probes for
 * icon.png to tell a build tree from an install. Only ensureFolder touches the disk for writing;
 * the other functions merely compute strings.
 */
#include "settings/data_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zorva {

namespace {
// Keeps a lone "/" so the root survives, while "/home/u//" becomes "/home/u".
QString withoutTrailingSeparator(QString path) {
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path;
}
}  // namespace

QString configFolder() {
  const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative or empty XDG_CONFIG_HOME is ignored, so the fallback is home plus "/.config".
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return withoutTrailingSeparator(xdg);
  return QDir::homePath() + QStringLiteral("/.config");
}

QString documentsFolder() {
  QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // When Qt reports no documents location, home plus "/Documents" is used.
  if (path.isEmpty()) path = QDir::homePath() + QStringLiteral("/Documents");
  return withoutTrailingSeparator(path);
}

QString dataFolder() { return documentsFolder() + QStringLiteral("/Zorva Data"); }
QString packsFolder() { return dataFolder() + QStringLiteral("/Packs"); }
QString settingsFolder() { return dataFolder() + QStringLiteral("/Settings"); }
QString hotkeysFile() { return settingsFolder() + QStringLiteral("/hotkeys.ini"); }
QString pluginsFolder() { return dataFolder() + QStringLiteral("/Plugins"); }
QString logsFolder() { return dataFolder() + QStringLiteral("/Logs"); }
QString moderationFolder() { return dataFolder() + QStringLiteral("/Moderation"); }
QString eventsFolder() { return dataFolder() + QStringLiteral("/Events"); }
QString emoticonsFolder() { return dataFolder() + QStringLiteral("/Emoticons"); }
QString pluginIconFile() { return documentsFolder() + QStringLiteral("/icon.bmp"); }

QString programFileFolder() {
  // Without a QCoreApplication, applicationDirPath cannot be asked, so the working directory
  // stands in.
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

QString programFolder() {
  const QString beside = programFileFolder();
  if (QFileInfo::exists(beside + QStringLiteral("/icon.png"))) return beside;
  // An executable in /usr/bin gives /usr/share/zorva. When neither place has icon.png, the
  // executable's folder is returned anyway.
  const QString installed = QDir::cleanPath(beside + QStringLiteral("/../share/zorva"));
  if (QFileInfo::exists(installed + QStringLiteral("/icon.png"))) return installed;
  return beside;
}

QString localeFolder() { return programFolder() + QStringLiteral("/locale"); }

// mkpath also returns true when the folder already exists.
bool ensureFolder(const QString& path) { return QDir().mkpath(path); }

}  // namespace zorva
