#pragma once

#include <QString>

namespace zorva {

class ReasonPack;
class RoomCommandChannel;
class SettingsStore;

// The three ways of sending an ad of the pack in use, by its position. Ads
// raise no events; positions past the end send nothing.
class QuickAds {
 public:
  QuickAds(RoomCommandChannel& channel, const ReasonPack& pack, const SettingsStore& settings)
      : channel_(channel), pack_(pack), settings_(settings) {}

  // The ad's text as a visible room line.
  void publicGlobal(int ad);
  // One visible line addressed to everybody in the nickname box:
  // ":) alice, bob, " + the trimmed ad text.
  void publicToUser(const QString& boxText, int ad);
  // A private message to each target: ":) <b>nick</b>, " + the trimmed ad text.
  void privateToUser(const QString& boxText, int ad);

 private:
  RoomCommandChannel& channel_;
  const ReasonPack& pack_;
  const SettingsStore& settings_;
};

}  // namespace zorva
