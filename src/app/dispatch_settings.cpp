#include "app/dispatch_settings.h"

#include "messages/site_addresses.h"

namespace zorva {

namespace {
const QString kSection = QStringLiteral("Settings");
}

int StoreDispatchSettings::rightclick() const { return store_.readInteger(kSection, QStringLiteral("rightclick"), 0); }
bool StoreDispatchSettings::logRoom() const { return store_.readBool(kSection, QStringLiteral("log_room"), false); }
QString StoreDispatchSettings::logDir() const { return store_.readString(kSection, QStringLiteral("log_dir"), QString()); }
QString StoreDispatchSettings::profileSiteAddress() const { return siteAddress(store_, Site::CamfrogProfiles); }
QString StoreDispatchSettings::chatSiteAddress() const { return siteAddress(store_, Site::CamfrogMain); }

}  // namespace zorva
