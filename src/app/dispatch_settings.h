#pragma once

#include <QString>

#include "settings/settings_store.h"

namespace zorva {

// When the program adds its entries to the client's user menu (setting
// `rightclick`, stored as these numbers).
enum class ClientMenuRule { Never = 0, WhileMainWindowHidden = 1, Always = 2 };

// The stored `rightclick` number as a rule; numbers outside 0 .. 2 mean Never.
ClientMenuRule clientMenuRuleFromSetting(int stored);

// The settings the dispatch reads, each at the moment it is used.
class DispatchSettings {
 public:
  virtual ~DispatchSettings() = default;
  virtual ClientMenuRule clientMenuRule() const = 0;  // `rightclick`
  virtual bool logRoom() const = 0;                   // `log_room`
  virtual QString logDir() const = 0;                 // `log_dir`; empty means the default logs folder
  virtual QString profileSiteAddress() const = 0;     // base of the nickname link
  virtual QString chatSiteAddress() const = 0;        // base of the room link ("room-info/" + room)
  virtual QString keywords() const = 0;               // `keywords`: the entries of onKeyword
};

// The dispatch settings read from the program's settings (section "Settings")
// at each use: `rightclick` (default 0), `log_room` (default off), `log_dir`
// (default empty), `keywords` (default empty) and the Camfrog profile and main
// site addresses.
class StoreDispatchSettings : public DispatchSettings {
 public:
  explicit StoreDispatchSettings(const SettingsStore& store) : store_(store) {}

  ClientMenuRule clientMenuRule() const override;
  bool logRoom() const override;
  QString logDir() const override;
  QString profileSiteAddress() const override;
  QString chatSiteAddress() const override;
  QString keywords() const override;

 private:
  const SettingsStore& store_;
};

}  // namespace zorva
