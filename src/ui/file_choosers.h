#pragma once

#include <QString>
#include <functional>

namespace zorva {

// The file filters of the sound and script choosers.
inline const QString kWaveFilter = QStringLiteral("Wave files (*.wav)");
inline const QString kScriptFilter =
    QStringLiteral("Compatible files (*.zvs *.txt);;ZorvaScripts files (*.zvs);;Text files (*.txt)");

// Asks for a file to open: caption, filter, the current path; empty when cancelled.
using FileChooser = std::function<QString(const QString& caption, const QString& filter, const QString& current)>;
// Asks for a folder: caption, the current folder; empty when cancelled.
using FolderChooser = std::function<QString(const QString& caption, const QString& current)>;

}  // namespace zorva
