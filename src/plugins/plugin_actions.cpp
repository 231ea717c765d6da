#include "plugins/plugin_actions.h"

#include "plugins/plugin_loader.h"

namespace zorva {

namespace {

const QString kOpenSettings = QStringLiteral("_OpenSettings");

ZvpAction* actionNamed(ZvpPlugin& plugin, const QString& name) {
  if (!plugin.active || !plugin.actions) return nullptr;
  for (int i = 0; i < plugin.action_count; ++i) {
    if (pluginText(plugin.actions[i].name).compare(name, Qt::CaseInsensitive) == 0) return &plugin.actions[i];
  }
  return nullptr;
}

}  // namespace

ActionPlacement actionPlacement(const QString& name) {
  if (name == kOpenSettings) return ActionPlacement::SettingsMenu;
  return name.startsWith(u'_') ? ActionPlacement::None : ActionPlacement::PluginsMenu;
}

ZvpAction* settingsAction(ZvpPlugin& plugin) {
  ZvpAction* action = actionNamed(plugin, kOpenSettings);
  return action ? action : actionNamed(plugin, QStringLiteral("_OpenSettingsNO"));
}

void executeAction(ZvpAction& action) {
  if (action.execute) action.execute(action.user_data, &action);
}

QImage pluginImage(const ZvpImage& image) {
  if (!image.rgba || image.width <= 0 || image.height <= 0) return QImage();
  QImage result(image.width, image.height, QImage::Format_ARGB32);
  const uint8_t* pixel = image.rgba;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x, pixel += 4) {
      const bool magenta = pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255;
      const int alpha = image.has_alpha ? pixel[3] : (magenta ? 0 : 255);
      result.setPixel(x, y, qRgba(pixel[0], pixel[1], pixel[2], alpha));
    }
  }
  return result;
}

PluginListing pluginListing(ZvpPlugin& plugin) {
  PluginListing listing;
  listing.name = pluginText(plugin.info.name);
  listing.version = pluginText(plugin.info.version);
  listing.author = pluginText(plugin.info.author);
  listing.description = pluginText(plugin.info.description);
  listing.copyright = pluginText(plugin.info.copyright);
  if (plugin.info.last_update != 0) listing.lastUpdate = QDateTime::fromSecsSinceEpoch(plugin.info.last_update);
  listing.fileName = pluginText(plugin.file_name);
  listing.hasSettings = settingsAction(plugin) != nullptr;
  return listing;
}

}  // namespace zorva
