/*
 * Gives the dispatch its settings by reading the store again on each call, so a saved change
 * counts from the next read without a reload. The site addresses come from siteAddress(), not from
 * a single key.
 */
#include "app/dispatch_settings.h"

#include "messages/site_addresses.h"

namespace zorva {

ClientMenuRule clientMenuRuleFromSetting(int stored) {
  switch (stored) {
    // Only 1 and 2 map to their own rules; 0, negative numbers and any other number become Never.
    case int(ClientMenuRule::WhileMainWindowHidden): return ClientMenuRule::WhileMainWindowHidden;
    case int(ClientMenuRule::Always): return ClientMenuRule::Always;
    default: return ClientMenuRule::Never;
  }
}

ClientMenuRule StoreDispatchSettings::clientMenuRule() const {
  return clientMenuRuleFromSetting(store_.read(setting::rightclick));
}
bool StoreDispatchSettings::logRoom() const { return store_.read(setting::logRoom); }
QString StoreDispatchSettings::logDir() const { return store_.read(setting::logDir); }
QString StoreDispatchSettings::profileSiteAddress() const { return siteAddress(store_, Site::CamfrogProfiles); }
QString StoreDispatchSettings::keywords() const { return store_.read(setting::keywords); }
QString StoreDispatchSettings::chatSiteAddress() const { return siteAddress(store_, Site::CamfrogMain); }

}  // namespace zorva
