#include "plugins/plugin_safe_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "plugins/plugin_loader.h"

namespace zorva {

namespace {

QString readText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString& path, const QString& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  return file.commit();
}

}  // namespace

QString PluginSafeStart::recover() {
  if (!QFile::exists(marker_)) return QString();
  const QString file = readText(marker_).trimmed();
  QFile::remove(marker_);
  if (file.isEmpty()) return QString();
  QStringList skipped = skippedFiles();
  if (!skipped.contains(file)) writeSkipped(skipped << file);
  qCWarning(lcPlugins) << "the last run ended while loading a plug-in; it is skipped from now on:" << file;
  return file;
}

QStringList PluginSafeStart::skippedFiles() const { return readText(skippedList_).split(u'\n', Qt::SkipEmptyParts); }

void PluginSafeStart::enableAgain(const QString& file) {
  QStringList skipped = skippedFiles();
  if (skipped.removeAll(file) > 0) writeSkipped(skipped);
}

void PluginSafeStart::loading(const QString& file) {
  if (!writeText(marker_, file)) qCWarning(lcPlugins) << "cannot write the plug-in load marker" << marker_;
}

void PluginSafeStart::loadEnded() { QFile::remove(marker_); }

void PluginSafeStart::writeSkipped(const QStringList& files) {
  if (files.isEmpty()) {
    QFile::remove(skippedList_);
    return;
  }
  if (!writeText(skippedList_, files.join(u'\n') + u'\n'))
    qCWarning(lcPlugins) << "cannot write the list of skipped plug-ins" << skippedList_;
}

}  // namespace zorva
