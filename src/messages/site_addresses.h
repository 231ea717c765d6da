#pragma once

#include <QString>

namespace zorva {

class SettingsStore;

// The web sites whose pages the program names: the product's own site and six
// Camfrog sites. Each base address (scheme and host, no trailing slash) is a
// value in section "Settings"; a missing value gives the default below.
enum class Site {
  Product,           // site_zorva
  CamfrogMain,       // site_camfrog
  CamfrogProfiles,   // site_camfrog_profiles
  CamfrogDownload,   // site_camfrog_download
  CamfrogBlog,       // site_camfrog_blog
  CamfrogTranslate,  // site_camfrog_translate
  CamfrogRooms,      // site_camfrog_rooms
};

// The settings value that holds a site's base address, and its default.
QString siteSettingName(Site site);
QString siteDefaultAddress(Site site);

// The stored base address of a site, or its default.
QString siteAddress(const SettingsStore& settings, Site site);

// A page of a site: the base address, "/" and the path. An empty path gives
// the base address followed by "/".
QString sitePage(const SettingsStore& settings, Site site, const QString& path);

}  // namespace zorva
