#pragma once
// The room command channel over a real client link on loopback, to the
// simulated Camfrog client: what the integration tests of the moderation
// commands stand on. `Sim` is camfrog_sim::CamfrogSim, or ThreadedSim where
// the simulated client must answer while the test's thread is blocked in a
// pause. Each test starts the simulated client and the link in its SetUp.
#include <QBuffer>
#include <chrono>

#include "app/client_link_outbound.h"
#include "camfrog-sim/camfrog_sim.h"
#include "link/client_link.h"
#include "messages/shortcode_expander.h"
#include "messages/shortcode_values.h"
#include "moderation/pauser.h"
#include "moderation/room_command_channel.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"

namespace zorva::testing {

template <typename Sim = camfrog_sim::CamfrogSim>
struct ChannelOverSim {
  RegistryStore settings{RegistryStore::settingsKey()};
  ShortcodeValuesHolder values;
  platform::FakePlatform platform;
  ShortcodeExpander shortcodes{values, settings, platform.systemInfo};
  // Where the simulated client may record what it receives; declared before
  // it, so it outlives it.
  QBuffer record;
  Sim sim{camfrog_sim::CamfrogSim::Options{std::chrono::milliseconds(3000), true}};
  ClientLink link{platform.clientStatusWindow, settings,
                  LinkTimings{std::chrono::milliseconds(50), std::chrono::milliseconds(20),
                              std::chrono::milliseconds(3000)}};
  ClientLinkOutbound outbound{link};
  BlockingPauser pauser;
  RoomCommandChannel channel{outbound, shortcodes, settings, pauser};
};

}  // namespace zorva::testing
