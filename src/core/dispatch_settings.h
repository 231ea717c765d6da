#pragma once

#include "core/dispatch_ports.h"
#include "settings/settings_store.h"

namespace zorva {

// The dispatch settings read from the program's settings (section "Settings")
// at each use: `rightclick` (default 0), `log_room` (default off), `log_dir`
// (default empty) and the Camfrog profile and main site addresses.
class StoreDispatchSettings : public DispatchSettings {
 public:
  explicit StoreDispatchSettings(const SettingsStore& store) : store_(store) {}

  int rightclick() const override;
  bool logRoom() const override;
  QString logDir() const override;
  QString profileSiteAddress() const override;
  QString chatSiteAddress() const override;

 private:
  const SettingsStore& store_;
};

}  // namespace zorva
