// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tarnbeck and the Zorva developers. MIT licence: see LICENSE
// at the top of the Zorva sources (/usr/share/doc/zorva/copyright once installed).

// "Room clock", a plug-in in C++: an action with a picture that says the time
// in the room, and a settings action ("_OpenSettings") that switches between
// a 24-hour and a 12-hour clock and tells the user through a notification.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "zorva_plugin.h"

namespace {

class RoomClock {
 public:
  RoomClock() {
    plugin_.size = sizeof(ZvpPlugin);
    plugin_.active = true;
    plugin_.info.name = "Room clock";
    plugin_.info.identifier = "org.zorva.examples.roomclock";
    plugin_.info.version = "1.0";
    plugin_.info.author = "The Zorva developers";
    plugin_.info.description = "Says the time in the room.";
    plugin_.info.copyright = "Copyright (c) 2026 Tarnbeck and the Zorva developers, MIT licence";
    plugin_.required_loader_version = ZVP_VERSION(1, 70);
    plugin_.max_instances = 1;
    plugin_.user_data = this;
    plugin_.destroy = [](ZvpPlugin* plugin) { delete static_cast<RoomClock*>(plugin->user_data); };

    drawClockPicture();
    ZvpAction& say = actions_[0];
    say.name = "SayTime";
    say.caption = "Say the time";
    say.hint = "Says the current time in the room";
    say.enabled = true;
    say.image = ZvpImage{kSide, kSide, pixels_.data(), false};
    say.user_data = this;
    say.execute = [](void* self, ZvpAction*) { static_cast<RoomClock*>(self)->sayTime(); };

    ZvpAction& settings = actions_[1];
    settings.name = "_OpenSettings";
    settings.caption = "Room clock: 12/24 hours";
    settings.enabled = true;
    settings.user_data = this;
    settings.execute = [](void* self, ZvpAction*) { static_cast<RoomClock*>(self)->toggleFormat(); };

    plugin_.action_count = int32_t(actions_.size());
    plugin_.actions = actions_.data();
  }

  ZvpPlugin* plugin() { return &plugin_; }

 private:
  static constexpr int kSide = 16;

  void sayTime() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, twelveHours_ ? "It is %I:%M %p" : "It is %H:%M", std::localtime(&now));
    zvp_request(&plugin_, "Clock", 100);
    zvp_request(&plugin_, text, 101);
  }

  void toggleFormat() {
    twelveHours_ = !twelveHours_;
    // A notification: title~text~icon~seconds. No field may be empty, so a
    // plug-in without an icon names one that does not exist.
    const std::string note =
        std::string("Room clock~The clock now shows ") + (twelveHours_ ? "12" : "24") + " hours.~-~3";
    zvp_request(&plugin_, note.c_str(), 207);
  }

  // A blue disc on magenta, which the host shows as transparent.
  void drawClockPicture() {
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int dx = 2 * x - kSide + 1, dy = 2 * y - kSide + 1;
        const bool inside = dx * dx + dy * dy <= (kSide - 1) * (kSide - 1);
        const bool hand = (x == kSide / 2 && y <= kSide / 2 && y > 3) || (y == kSide / 2 && x >= kSide / 2 && x < 12);
        uint8_t* p = &pixels_[size_t(4 * (y * kSide + x))];
        if (!inside) {
          p[0] = 255, p[1] = 0, p[2] = 255;
        } else if (hand) {
          p[0] = 255, p[1] = 255, p[2] = 255;
        } else {
          p[0] = 30, p[1] = 90, p[2] = 200;
        }
        p[3] = 255;
      }
    }
  }

  ZvpPlugin plugin_{};
  std::array<ZvpAction, 2> actions_{};
  std::array<uint8_t, 4 * kSide * kSide> pixels_{};
  bool twelveHours_ = false;
};

}  // namespace

extern "C" ZVP_EXPORT ZvpPlugin* mxPlugInRegistration(void) { return (new RoomClock)->plugin(); }
