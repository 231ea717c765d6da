#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

#include "zorva_plugin.h"

namespace zorva {

// Where a plug-in action's menu item goes.
enum class ActionPlacement {
  None,          // names starting with "_" (other than "_OpenSettings") get no item
  PluginsMenu,   // the "Plugins" button's menu
  SettingsMenu,  // "_OpenSettings" (letter case counts): the settings button's menu
};
ActionPlacement actionPlacement(const QString& name);

// The action that opens a plug-in's settings: the one named "_OpenSettings",
// or failing that "_OpenSettingsNO", both ignoring letter case; nullptr when
// there is none (or the plug-in is not active).
ZvpAction* settingsAction(ZvpPlugin& plugin);

// Calls the action's handler with the action itself as sender.
void executeAction(ZvpAction& action);

// The picture of an action; a null image when it has none. Pictures without
// alpha have magenta (255, 0, 255) transparent.
QImage pluginImage(const ZvpImage& image);

// What the plug-in list of the settings shows about one plug-in.
struct PluginListing {
  QString name;
  QString version;
  QString author;
  QString description;
  QString copyright;
  QDateTime lastUpdate;  // invalid when the plug-in gives none
  QString fileName;
  bool hasSettings = false;
};
PluginListing pluginListing(ZvpPlugin& plugin);

}  // namespace zorva
