/*
 * Carries out a reason chosen in the actions box on the moderation entries, and stores the box's
 * auto-close choice and window place in settings.
 */
#include "moderation/actions_box.h"

#include <QStringList>

#include "moderation/moderation_entries.h"
#include "settings/settings_store.h"
#include "settings/window_place.h"

namespace zorva {

namespace {
const QString kPlace = QLatin1String(setting::kPosActionBox);
}  // namespace

bool ActionsBox::reasonClicked(Action action, const QString& fieldText, int reason, bool autoClose) {
  using BanKind = ModerationEntries::BanKind;
  // The field text is passed on unchanged; the three ban actions differ only in the ban kind.
  switch (action) {
    case Action::Warn: entries_.warn(fieldText, reason); break;
    case Action::Kick: entries_.kick(fieldText, reason); break;
    case Action::Punish: entries_.punish(fieldText, reason); break;
    case Action::BanNick: entries_.ban(BanKind::Nick, fieldText, reason); break;
    case Action::BanIp: entries_.ban(BanKind::Ip, fieldText, reason); break;
    case Action::BanTotal: entries_.ban(BanKind::Total, fieldText, reason); break;
  }
  settings_.write(setting::closeactions, autoClose);
  // The stored choice is also returned, so the caller can close the box when it is true.
  return autoClose;
}

bool ActionsBox::storedAutoClose() const { return settings_.read(setting::closeactions); }

void ActionsBox::storePlace(const QRect& place) { writeWindowPlace(settings_, kPlace, place); }

std::optional<QRect> ActionsBox::storedPlace() const { return readWindowPlace(settings_, kPlace); }

}  // namespace zorva
