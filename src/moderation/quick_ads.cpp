/*
 * Sends ads of the pack in use in three ways: as one visible room command, as one addressed line
 * to the names in the nickname box, or as one private message per target from actionTargets. An
 * out-of-range position or a blank nickname box sends nothing.
 */
#include "moderation/quick_ads.h"

#include "moderation/command_targets.h"
#include "moderation/reason_pack.h"
#include "moderation/room_command_channel.h"
#include "shared/text_helpers.h"

namespace zorva {

void QuickAds::publicGlobal(int ad) {
  if (ad < 0 || ad >= pack_.ads().size()) return;
  channel_.sendCommand(pack_.ads().at(ad).text, RoomCommandChannel::Visibility::Visible);
}

void QuickAds::publicToUser(const QString& boxText, int ad) {
  if (ad < 0 || ad >= pack_.ads().size() || trimText(boxText).isEmpty()) return;
  channel_.SendAddressed(JoinTargets(boxText), trimText(pack_.ads().at(ad).text), 1, channel_.senderLabel());
}

void QuickAds::privateToUser(const QString& boxText, int ad) {
  if (ad < 0 || ad >= pack_.ads().size() || trimText(boxText).isEmpty()) return;
  const QString text = trimText(pack_.ads().at(ad).text);
  const QString label = channel_.senderLabel();
  // The label is read once, so every private message of one call carries the same sender label.
  channel_.forEachTarget(actionTargets(settings_, boxText), [&](const QString& target) {
    channel_.SendPrivate(target, QStringLiteral(":) <b>") + target + QStringLiteral("</b>, ") + text, 0, label);
  });
}

}  // namespace zorva
