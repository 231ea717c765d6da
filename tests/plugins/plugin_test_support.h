#pragma once

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStringList>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "plugins/plugin_loader.h"

namespace zorva::testing {

// What the test plug-ins report, in order.
inline QStringList& journal() {
  static QStringList lines;
  return lines;
}

inline void journalLine(const char* line) { journal().append(QString::fromUtf8(line)); }

inline QString testPlugin(const QString& name) {
  return QStringLiteral(TEST_PLUGIN_DIR "/") + name + QStringLiteral(".zvp");
}

// A plug-in folder with copies of the test plug-ins; each copy reports to
// the journal.
class PluginFolder {
 public:
  QString path() const { return dir_.path(); }
  // Copies the test plug-in `name` to `relative` (sub-folders are made) and
  // hands it the journal; returns the copy's full path.
  QString add(const QString& name, const QString& relative, bool report = true) {
    const QString target = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(testPlugin(name), target);
    if (report) {
      QLibrary library(target);
      if (library.load()) {
        using SetJournal = void (*)(void (*)(const char*));
        if (auto set = reinterpret_cast<SetJournal>(library.resolve("tp_set_journal"))) set(&journalLine);
      }
    }
    return target;
  }
  QString addText(const QString& relative, const QByteArray& content) {
    const QString target = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return target;
  }

 private:
  QTemporaryDir dir_;
};

// Whether a library of this path is mapped into the process.
inline bool mapped(const QString& path) {
#ifdef Q_OS_WIN
  return GetModuleHandleW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16())) != nullptr;
#else
  QFile maps(QStringLiteral("/proc/self/maps"));
  maps.open(QIODevice::ReadOnly);
  return maps.readAll().contains(QFileInfo(path).canonicalFilePath().toUtf8());
#endif
}

}  // namespace zorva::testing
