#pragma once

#include <QString>
#include <functional>

#include "translation/catalogs.h"

namespace zorva {

// The file filters of the sound and script choosers, in the language selected now.
inline QString waveFilter() { return _("Wave files (*.wav)"); }
inline QString scriptFilter() {
  return _("Compatible files (*.zvs *.txt)") + QStringLiteral(";;") + _("ZorvaScripts files (*.zvs)") +
         QStringLiteral(";;") + _("Text files (*.txt)");
}

// Asks for a file to open: caption, filter, the current path; empty when cancelled.
using FileChooser = std::function<QString(const QString& caption, const QString& filter, const QString& current)>;
// Asks for a folder: caption, the current folder; empty when cancelled.
using FolderChooser = std::function<QString(const QString& caption, const QString& current)>;

}  // namespace zorva
