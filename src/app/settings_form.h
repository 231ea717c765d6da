#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zorva {

class SettingsStore;
namespace platform {
class StartupRegistration;
}

// The reaction to one event, as the settings show it.
struct EventReaction {
  bool playSound = false;
  QString sound;
  bool notify = false;
  QString title;
  QString text;
  bool runScript = false;
  QString script;
  bool operator==(const EventReaction&) const = default;
};

// Every value the settings dialog edits, outside the pack files and
// hotkeys.ini. Loading fills each value from the store with the default the
// dialog shows; saving writes them all back in a fixed order.
struct SettingsForm {
  // General.
  bool startup = false;
  bool update = true;
  bool showhints = true;
  bool minimize = false;
  QString language;  // a language folder's name; empty for the default
  // Operation.
  QString warnprefix;
  int warnmethod = 0;
  QString kicksig;
  QString punishtime;
  bool onpunishkick = true;
  QString banexp;
  bool onbanpunish = true;
  bool onbankick = true;
  bool opplus = true;
  // Reasons & Ads.
  QString reasonpack;
  bool reasonchange = false;
  // Events, one per event in tab order, and the two message sounds.
  QList<EventReaction> events;
  QString keywords;  // the entries that raise onKeyword, comma-separated
  bool soundPrivate = false;
  QString fileSoundPrivate;
  bool soundGlobal = false;
  QString fileSoundGlobal;
  // Advanced.
  bool tabbanlist = true;
  bool tabowner = true;
  bool tabgeo = true;
  int rightclick = 0;
  int notiftype = 1;
  double notiftimeout = 4;
  bool logRoom = false;
  QString logDir;
  // Features.
  bool bulkcmd = false;
  bool pwrcmd = false;
  bool operator==(const SettingsForm&) const = default;
};

// The fourteen events with a tab in the settings, in tab order, and their captions.
QStringList settingsEventNames();
QStringList settingsEventCaptions();

// The captions of the lists whose position is the stored number.
QStringList warnMethodChoices();
QStringList rightClickChoices();
QStringList notificationStyleChoices();
// The presets of the "!" menus.
QStringList punishTimePresets();
QStringList banExpirationPresets();
inline constexpr int kNotificationTimeoutMin = 2;
inline constexpr int kNotificationTimeoutMax = 30;

// Reads the form; a missing value, or a number that cannot be read or is
// outside its list, shows its default.
SettingsForm loadSettingsForm(const SettingsStore& settings);

// Writes the form: "startup" (and the start-up registration), "language",
// "minimize", "notiftype", "notiftimeout" (rounded), "update", "reasonchange",
// "showhints", the three tabs, "rightclick", "opplus", the four operation
// texts (trimmed; "banexp" is left alone in cloud mode), "warnmethod", the
// three follow-ups, "reasonpack", "reasonchange" again, the message sounds,
// the room log, then the seven values of each event in tab order, "keywords",
// then "pwrcmd" and "bulkcmd".
void saveSettingsForm(SettingsStore& settings, const SettingsForm& form, bool cloud,
                      platform::StartupRegistration& startup);

}  // namespace zorva
