/*
 * Turns nickname box text into targets: separate pieces for per-user actions, or one comma-joined
 * line for a single command.
 */
#include "moderation/command_targets.h"

#include "settings/settings_store.h"
#include "shared/text_helpers.h"

namespace zorva {

QStringList SplitTargets(const QString& text) { return SplitTokens(trimText(text), separators::kBlankSemicolon); }

QString JoinTargets(const QString& text) {
  QString joined = trimText(text);
  joined.replace(QLatin1Char(';'), QLatin1Char(','));
  joined = trimText(joined);
  // Only one trailing comma is blanked, so "a;;" ends as "a,".
  if (joined.endsWith(QLatin1Char(','))) joined[joined.size() - 1] = QLatin1Char(' ');
  return trimText(joined);
}

QStringList actionTargets(const SettingsStore& settings, const QString& nicknameBoxText) {
  if (settings.read(setting::bulkcmd)) return SplitTargets(nicknameBoxText);
  return {trimText(nicknameBoxText)};
}

}  // namespace zorva
