#include "moderation/actions_box.h"

#include <QStringList>

#include "moderation/moderation_entries.h"
#include "settings/settings_store.h"

namespace zorva {

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kCloseActions = QStringLiteral("closeactions");
const QString kPlace = QStringLiteral("PosActionBox");
}  // namespace

bool ActionsBox::reasonClicked(Action action, const QString& fieldText, int reason, bool autoClose) {
  using BanKind = ModerationEntries::BanKind;
  switch (action) {
    case Action::Warn: entries_.warn(fieldText, reason); break;
    case Action::Kick: entries_.kick(fieldText, reason); break;
    case Action::Punish: entries_.punish(fieldText, reason); break;
    case Action::BanNick: entries_.ban(BanKind::Nick, fieldText, reason); break;
    case Action::BanIp: entries_.ban(BanKind::Ip, fieldText, reason); break;
    case Action::BanTotal: entries_.ban(BanKind::Total, fieldText, reason); break;
  }
  settings_.writeBool(kSettings, kCloseActions, autoClose);
  return autoClose;
}

bool ActionsBox::storedAutoClose() const { return settings_.readBool(kSettings, kCloseActions, false); }

QString ActionsBox::encodePlace(const QRect& place) {
  return QStringLiteral("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

std::optional<QRect> ActionsBox::decodePlace(const QString& text) {
  const QStringList parts = text.split(u',');
  if (parts.size() != 4) return std::nullopt;
  int values[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    values[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
  return QRect(values[0], values[1], values[2], values[3]);
}

void ActionsBox::storePlace(const QRect& place) { settings_.writeString(kSettings, kPlace, encodePlace(place)); }

std::optional<QRect> ActionsBox::storedPlace() const {
  return decodePlace(settings_.readString(kSettings, kPlace, QString()));
}

}  // namespace zorva
