#pragma once

#include "core/dispatch_ports.h"
#include "settings/settings_store.h"

namespace zorva {

// The dispatch settings read from the program's settings (section "Settings"):
// `rightclick` (default 0), `log_room` (default off) and `log_dir` (default empty).
class StoreDispatchSettings : public DispatchSettings {
 public:
  explicit StoreDispatchSettings(const SettingsStore& store,
                                 QString profileSite = QStringLiteral("https://profile.camfrog.com"),
                                 QString chatSite = QStringLiteral("https://www.camfrog.com"))
      : store_(store), profileSite_(std::move(profileSite)), chatSite_(std::move(chatSite)) {}

  int rightclick() const override;
  bool logRoom() const override;
  QString logDir() const override;
  QString profileSiteAddress() const override { return profileSite_; }
  QString chatSiteAddress() const override { return chatSite_; }

 private:
  const SettingsStore& store_;
  QString profileSite_;
  QString chatSite_;
};

}  // namespace zorva
