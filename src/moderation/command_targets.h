#pragma once

#include <QString>
#include <QStringList>

namespace zorva {

class SettingsStore;

// The nicknames of a bulk action: the trimmed text cut at blanks and
// semicolons, empty pieces dropped, order, duplicates and letter case kept.
QStringList SplitTargets(const QString& text);

// One target string naming several users in a single line: semicolons become
// commas and a trailing comma goes ("alice; bob;" gives "alice, bob").
QString JoinTargets(const QString& text);

// The targets of an action on the nickname box text: with "Bulk users actions"
// (setting bulkcmd) one per nickname, otherwise the whole trimmed text as one
// target.
QStringList actionTargets(const SettingsStore& settings, const QString& nicknameBoxText);

}  // namespace zorva
