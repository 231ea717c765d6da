/*
 * Copies the settings into the SettingsForm the settings dialog edits and writes the form back,
 * and gives the fixed lists the dialog's choice boxes show. Loading replaces a stored list
 * position that falls outside its list with the setting's fallback, clamps the notification
 * timeout and fills an empty log folder with the default one. Saving writes everything inside one
 * write batch, trims the text fields, skips the ban expiration in cloud mode and updates the
 * startup registration. The event names, their captions and the form's event reactions are
 * parallel lists: entry i of each belongs to the same event.
 */
#include "app/settings_form.h"

#include <algorithm>
#include <cmath>

#include "automation/event_names.h"
#include "platform/startup_registration.h"
#include "settings/data_folders.h"
#include "settings/settings_store.h"
#include "shared/text_helpers.h"
#include "translation/catalogs.h"

namespace zorva {

namespace {

// A stored list position, or the default when it is outside the list.
int listPosition(const SettingsStore& settings, const IntSetting& s, int count) {
  const int value = settings.read(s);
  // A value stored outside the list falls back; with three warn methods, a stored 5 or -1 gives
  // the setting's fallback instead of a position the box cannot show.
  return value >= 0 && value < count ? value : s.fallback;
}

}  // namespace

QStringList settingsEventNames() {
  using namespace events;
  // This order is what ties the lists together: the captions and the form's event reactions use
  // the same positions, and loading and saving index by it.
  return {kOnStartup, kOnRoomEnter, kOnRoomLeave, kOnConnect, kOnDisconnect, kOnWarn,   kOnKick,
          kOnPunish,  kOnBan,       kOnJoin,      kOnQuit,    kOnTalk,       kOnRelease, kOnKeyword};
}

QStringList settingsEventCaptions() {
  // Captions in the same order as settingsEventNames: the fourth name, kOnConnect, is shown as "On
  // Connect".
  return {QStringLiteral("On Startup"), QStringLiteral("On Room Enter"), QStringLiteral("On Room Leave"),
          QStringLiteral("On Connect"), QStringLiteral("On Disconnect"), QStringLiteral("On Warn"),
          QStringLiteral("On Kick"),    QStringLiteral("On Punish"),     QStringLiteral("On Ban"),
          QStringLiteral("On Join"),    QStringLiteral("On Quit"),       QStringLiteral("On Talk"),
          QStringLiteral("On Release"), QStringLiteral("On Keyword")};
}

QStringList warnMethodChoices() {
  return {QStringLiteral(N_("Public (visible in room)")), QStringLiteral(N_("Private  (via /msg)")),
          QStringLiteral(N_("Private  (via /msg) + Team Info (via /msg 'opw')"))};
}

QStringList rightClickChoices() {
  return {QStringLiteral("Disabled"), QStringLiteral("Active when Zorva box is hidden"),
          QStringLiteral("Always active")};
}

QStringList notificationStyleChoices() {
  return {QStringLiteral("Disabled"), QStringLiteral("Zorva Default"), QStringLiteral("Tray Balloon"),
          QStringLiteral("Snarl Support")};
}

QStringList punishTimePresets() {
  // Each preset is offered as text in the dialog's punish time field.
  return {QStringLiteral("1 hours"),  QStringLiteral("2 hours"), QStringLiteral("3 hours"),  QStringLiteral("4 hours"),
          QStringLiteral("5 hours"),  QStringLiteral("6 hours"), QStringLiteral("12 hours"), QStringLiteral("1 days"),
          QStringLiteral("36 hours"), QStringLiteral("2 days"),  QStringLiteral("52 hours"), QStringLiteral("3 days")};
}

QStringList banExpirationPresets() {
  // Ban expiration presets, offered as text in the dialog's ban expiration field.
  return {QStringLiteral("expire hour"),  QStringLiteral("expire day"),      QStringLiteral("expire halfmonth"),
          QStringLiteral("expire month"), QStringLiteral("expire halfyear"), QStringLiteral("expire year"),
          QStringLiteral("no-expire")};
}

SettingsForm loadSettingsForm(const SettingsStore& settings) {
  SettingsForm f;
  f.startup = settings.read(setting::startup);
  f.update = settings.read(setting::update);
  f.showhints = settings.read(setting::showhints);
  f.minimize = settings.read(setting::minimize);
  f.language = settings.read(setting::language);

  f.warnprefix = settings.read(setting::warnprefixShown);
  f.warnmethod = listPosition(settings, setting::warnmethod, int(warnMethodChoices().size()));
  f.kicksig = settings.read(setting::kicksig);
  f.punishtime = settings.read(setting::punishtime);
  f.onpunishkick = settings.read(setting::onpunishkick);
  f.banexp = settings.read(setting::banexp);
  f.onbanpunish = settings.read(setting::onbanpunish);
  f.onbankick = settings.read(setting::onbankick);
  f.opplus = settings.read(setting::opplus);

  f.reasonpack = settings.read(setting::reasonpack);
  f.reasonchange = settings.read(setting::reasonchange);

  // One reaction is appended per event name, in name order, so f.events[i] holds the reaction of
  // names[i].
  for (const QString& event : settingsEventNames()) {
    EventReaction r;
    r.playSound = settings.read(setting::forEvent(setting::eventPlaySound, event));
    r.sound = settings.read(setting::forEvent(setting::eventSound, event));
    r.notify = settings.read(setting::forEvent(setting::eventNotify, event));
    r.title = settings.read(setting::forEvent(setting::eventNotifyTitle, event));
    r.text = settings.read(setting::forEvent(setting::eventNotifyText, event));
    r.runScript = settings.read(setting::forEvent(setting::eventRunScript, event));
    r.script = settings.read(setting::forEvent(setting::eventScript, event));
    f.events.append(r);
  }
  f.keywords = settings.read(setting::keywords);
  f.soundPrivate = settings.read(setting::soundPrivateShown);
  f.fileSoundPrivate = settings.read(setting::fileSoundPrivate);
  f.soundGlobal = settings.read(setting::soundGlobalShown);
  f.fileSoundGlobal = settings.read(setting::fileSoundGlobal);

  f.tabbanlist = settings.read(setting::tabbanlist);
  f.tabowner = settings.read(setting::tabowner);
  f.tabgeo = settings.read(setting::tabgeo);
  f.rightclick = listPosition(settings, setting::rightclick, int(rightClickChoices().size()));
  f.notiftype = listPosition(settings, setting::notiftype, int(notificationStyleChoices().size()));
  // Whatever is stored, the form's timeout lies between kNotificationTimeoutMin and
  // kNotificationTimeoutMax.
  f.notiftimeout = std::clamp(settings.read(setting::notiftimeout), kNotificationTimeoutMin, kNotificationTimeoutMax);
  f.logRoom = settings.read(setting::logRoom);
  f.logDir = settings.read(setting::logDir);
  // An empty stored folder is shown as the default logs folder, and that folder is what a save
  // then writes.
  if (f.logDir.isEmpty()) f.logDir = logsFolder();

  f.bulkcmd = settings.read(setting::bulkcmd);
  f.pwrcmd = settings.read(setting::pwrcmdShown);
  return f;
}

void saveSettingsForm(SettingsStore& settings, const SettingsForm& f, bool cloud,
                      platform::StartupRegistration& startup) {
  // The batch lives until the function returns, so all the writes below reach the settings file in
  // one write.
  const SettingsStore::WriteBatch batch(settings);  // one write of the settings file
  settings.write(setting::startup, f.startup);
  // The startup registration follows the checkbox at each save, whether or not the value changed.
  startup.setRegistered(f.startup);
  settings.write(setting::language, f.language);
  settings.write(setting::minimize, f.minimize);
  settings.write(setting::notiftype, f.notiftype);
  // The timeout is rounded to the nearest whole number before it is stored: 4.6 is written as 5.
  settings.write(setting::notiftimeout, int(std::lround(f.notiftimeout)));
  settings.write(setting::update, f.update);
  settings.write(setting::reasonchange, f.reasonchange);
  settings.write(setting::showhints, f.showhints);
  settings.write(setting::tabbanlist, f.tabbanlist);
  settings.write(setting::tabowner, f.tabowner);
  settings.write(setting::tabgeo, f.tabgeo);
  settings.write(setting::rightclick, f.rightclick);
  settings.write(setting::opplus, f.opplus);
  settings.write(setting::warnprefix, trimText(f.warnprefix));
  settings.write(setting::kicksig, trimText(f.kicksig));
  settings.write(setting::punishtime, trimText(f.punishtime));
  // In cloud mode the ban expiration in the form is not written, so the stored value stays as it
  // was.
  if (!cloud) settings.write(setting::banexp, trimText(f.banexp));
  settings.write(setting::warnmethod, f.warnmethod);
  settings.write(setting::onpunishkick, f.onpunishkick);
  settings.write(setting::onbanpunish, f.onbanpunish);
  settings.write(setting::onbankick, f.onbankick);
  settings.write(setting::reasonpack, f.reasonpack);
  settings.write(setting::reasonchange, f.reasonchange);
  settings.write(setting::soundPrivate, f.soundPrivate);
  settings.write(setting::soundGlobal, f.soundGlobal);
  settings.write(setting::fileSoundPrivate, f.fileSoundPrivate);
  settings.write(setting::fileSoundGlobal, f.fileSoundGlobal);
  settings.write(setting::logRoom, f.logRoom);
  settings.write(setting::logDir, f.logDir);

  const QStringList names = settingsEventNames();
  // The loop stops at the shorter of the two lists; when the form holds fewer reactions than there
  // are events, the remaining events keep their stored settings.
  for (qsizetype i = 0; i < names.size() && i < f.events.size(); ++i) {
    const QString& event = names[i];
    const EventReaction& r = f.events[i];
    settings.write(setting::forEvent(setting::eventPlaySound, event), r.playSound);
    settings.write(setting::forEvent(setting::eventSound, event), r.sound);
    settings.write(setting::forEvent(setting::eventNotify, event), r.notify);
    settings.write(setting::forEvent(setting::eventNotifyTitle, event), r.title);
    settings.write(setting::forEvent(setting::eventNotifyText, event), r.text);
    settings.write(setting::forEvent(setting::eventRunScript, event), r.runScript);
    settings.write(setting::forEvent(setting::eventScript, event), r.script);
  }
  settings.write(setting::keywords, f.keywords);

  settings.write(setting::pwrcmdShown, f.pwrcmd);
  settings.write(setting::bulkcmd, f.bulkcmd);
}

}  // namespace zorva
