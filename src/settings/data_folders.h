#pragma once

#include <QString>

namespace zorva {

// Where the program keeps its files. Paths never end in a separator.

// The user's configuration folder: $XDG_CONFIG_HOME, or ~/.config.
QString configFolder();

// The user's personal documents folder.
QString documentsFolder();

// "Zorva Data" in the documents folder, and the folders inside it.
QString dataFolder();
QString packsFolder();
QString settingsFolder();
QString hotkeysFile();
QString pluginsFolder();
QString logsFolder();
QString moderationFolder();
QString eventsFolder();
QString emoticonsFolder();
// The picture a plug-in's menu entry passes through, directly in the documents folder.
QString pluginIconFile();

// The folder of the program's own data files (locale/, icon.png, the default
// pack): beside the executable in the build tree, or the install prefix's
// share/zorva once installed.
QString programFolder();
// The message catalogs: "locale" in the program's data folder.
QString localeFolder();
// The folder of the executable itself.
QString programFileFolder();

// Creates a folder and its parents when missing; true when it exists afterwards.
bool ensureFolder(const QString& path);

}  // namespace zorva
