/*
 * Maps each site to its settings name and default base address, and builds site addresses and page
 * addresses from the stored value or that default.
 */
#include "messages/site_addresses.h"

#include "settings/settings_store.h"

namespace zorva {

QString siteSettingName(Site site) {
  switch (site) {
    case Site::Product: return QStringLiteral("site_zorva");
    case Site::CamfrogMain: return QStringLiteral("site_camfrog");
    case Site::CamfrogProfiles: return QStringLiteral("site_camfrog_profiles");
    case Site::CamfrogDownload: return QStringLiteral("site_camfrog_download");
    case Site::CamfrogBlog: return QStringLiteral("site_camfrog_blog");
    case Site::CamfrogTranslate: return QStringLiteral("site_camfrog_translate");
    case Site::CamfrogRooms: return QStringLiteral("site_camfrog_rooms");
  }
  // Reached only for a value outside the enum, which gives an empty name.
  return QString();
}

QString siteDefaultAddress(Site site) {
  switch (site) {
    case Site::Product: return QStringLiteral("https://zorva.tarnbeck.com");
    case Site::CamfrogMain: return QStringLiteral("https://www.camfrog.com");
    case Site::CamfrogProfiles: return QStringLiteral("https://profile.camfrog.com");
    case Site::CamfrogDownload: return QStringLiteral("https://download.camfrog.com");
    case Site::CamfrogBlog: return QStringLiteral("https://blog.camfrog.com");
    case Site::CamfrogTranslate: return QStringLiteral("https://translate.camfrog.com");
    case Site::CamfrogRooms: return QStringLiteral("https://rooms.camfrog.com");
  }
  // Likewise, a value outside the enum gives an empty default address.
  return QString();
}

QString siteAddress(const SettingsStore& settings, Site site) {
  // The default is passed to the settings read, so a missing value yields it.
  return settings.readString(QStringLiteral("Settings"), siteSettingName(site), siteDefaultAddress(site));
}

QString sitePage(const SettingsStore& settings, Site site, const QString& path) {
  // The slash is always added: the path "help" gives the base address followed by "/help".
  return siteAddress(settings, site) + QLatin1Char('/') + path;
}

}  // namespace zorva
