#pragma once

#include <QString>

namespace zorva {

// One value of the settings: its section, its name and the default its reader
// takes when the value is missing or unreadable.
struct BoolSetting {
  const char* section;
  const char* name;
  bool fallback;
};
struct IntSetting {
  const char* section;
  const char* name;
  int fallback;
};
struct TextSetting {
  const char* section;
  const char* name;
  const char* fallback;
};

// Every value the program reads from its settings key, declared once. Two
// readers of one value that deliberately take different defaults have one
// entry each, side by side, saying who reads which.
namespace setting {

inline constexpr const char kSettings[] = "Settings";
inline constexpr const char kEvents[] = "Events";

// General behaviour.
inline constexpr BoolSetting startup{kSettings, "startup", false};
inline constexpr BoolSetting update{kSettings, "update", true};
inline constexpr BoolSetting minimize{kSettings, "minimize", false};
inline constexpr BoolSetting showhints{kSettings, "showhints", true};
inline constexpr TextSetting language{kSettings, "language", ""};
inline constexpr IntSetting notiftype{kSettings, "notiftype", 1};  // 3 is the outside notification service
inline constexpr IntSetting notiftimeout{kSettings, "notiftimeout", 4};
inline constexpr BoolSetting tabbanlist{kSettings, "tabbanlist", true};
inline constexpr BoolSetting tabowner{kSettings, "tabowner", true};
inline constexpr BoolSetting tabgeo{kSettings, "tabgeo", true};
inline constexpr BoolSetting opplus{kSettings, "opplus", true};

// Bulk mode: the moderation actions and their targets read it off by default,
// the nickname box's selection mode (at start and after the settings apply) on.
inline constexpr BoolSetting bulkcmd{kSettings, "bulkcmd", false};
inline constexpr BoolSetting bulkcmdSelection{kSettings, "bulkcmd", true};
// "Immediate commands": on means no pause between commands.
inline constexpr BoolSetting pwrcmd{kSettings, "pwrcmd", true};
// The settings dialog shows both switches off while they are absent.
inline constexpr BoolSetting pwrcmdShown{kSettings, "pwrcmd", false};
inline constexpr TextSetting inick{kSettings, "inick", "Zorva"};
inline constexpr IntSetting rightclick{kSettings, "rightclick", 0};  // 0 never, 1 while hidden, 2 always

// Moderation.
inline constexpr BoolSetting onpunishkick{kSettings, "onpunishkick", true};
inline constexpr BoolSetting onbanpunish{kSettings, "onbanpunish", true};
inline constexpr BoolSetting onbankick{kSettings, "onbankick", true};
inline constexpr IntSetting warnmethod{kSettings, "warnmethod", 0};
inline constexpr TextSetting warnprefix{kSettings, "warnprefix", ""};
// The prefix the settings dialog proposes while none is stored.
inline constexpr TextSetting warnprefixShown{kSettings, "warnprefix", "(st) $nick (st),"};
inline constexpr TextSetting kicksig{kSettings, "kicksig", ""};
inline constexpr TextSetting punishtime{kSettings, "punishtime", ""};
inline constexpr TextSetting banexp{kSettings, "banexp", ""};
inline constexpr TextSetting reasonpack{kSettings, "reasonpack", "default"};
inline constexpr BoolSetting reasonchange{kSettings, "reasonchange", false};  // kept by the settings dialog only
inline constexpr BoolSetting closeactions{kSettings, "closeactions", false};

// Room log.
inline constexpr BoolSetting logRoom{kSettings, "log_room", false};
inline constexpr TextSetting logDir{kSettings, "log_dir", ""};  // empty: the default logs folder
// The words that raise onKeyword when another user says them: comma-separated entries.
inline constexpr TextSetting keywords{kSettings, "keywords", ""};

// Sounds of received messages: the messages box plays them unless switched
// off, the settings dialog shows them off while they are absent.
inline constexpr BoolSetting soundPrivate{kSettings, "sound_private", true};
inline constexpr BoolSetting soundPrivateShown{kSettings, "sound_private", false};
inline constexpr TextSetting fileSoundPrivate{kSettings, "file_sound_private", ""};
inline constexpr BoolSetting soundGlobal{kSettings, "sound_global", true};
inline constexpr BoolSetting soundGlobalShown{kSettings, "sound_global", false};
inline constexpr TextSetting fileSoundGlobal{kSettings, "file_sound_global", ""};

// Scripts.
inline constexpr IntSetting scripttimeout{kSettings, "scripttimeout", 60};  // seconds; 0 or less: no limit
inline constexpr IntSetting scriptmemory{kSettings, "scriptmemory", 256};   // megabytes; 0 or less: the default

// Web services. The service host is a base address with scheme and optional
// port ("http://127.0.0.1:8080"); empty means no service: addresses are then
// located with the machine's own country database and the start-up update
// check stays quiet. Each whois site is a base address and a display name.
inline constexpr TextSetting siteService{kSettings, "site_service", ""};
inline constexpr TextSetting siteNewsFeed{kSettings, "site_news_feed", ""};
inline constexpr TextSetting siteWhois1{kSettings, "site_whois1", "https://ipinfo.io"};
inline constexpr TextSetting siteWhois1Name{kSettings, "site_whois1_name", "ipinfo.io"};
inline constexpr TextSetting siteWhois2{kSettings, "site_whois2", "https://www.whois.com"};
inline constexpr TextSetting siteWhois2Name{kSettings, "site_whois2_name", "whois.com"};
inline constexpr TextSetting siteWhoisSearch{kSettings, "site_whois_search", "https://who.is/whois-ip/ip-address"};

// Wine prefixes, besides $WINEPREFIX and ~/.wine, whose registry is searched
// for the Camfrog client's port: folders separated by ";".
inline constexpr TextSetting wineprefixes{kSettings, "wineprefixes", ""};

// Window places ("left,top,width,height", see window_place.h).
inline constexpr const char kPosMainBox[] = "PosMainBox";
inline constexpr const char kPosMsgBox[] = "PosMsgBox";
inline constexpr const char kPosActionBox[] = "PosActionBox";

// Per-event values in section "Events": the event's name followed by one of these.
inline constexpr BoolSetting eventPlaySound{kEvents, "_playsound", false};
inline constexpr TextSetting eventSound{kEvents, "_sound", ""};
inline constexpr BoolSetting eventNotify{kEvents, "_notif", false};
inline constexpr TextSetting eventNotifyTitle{kEvents, "_notiftitle", ""};
inline constexpr TextSetting eventNotifyText{kEvents, "_notiftext", ""};
inline constexpr BoolSetting eventRunScript{kEvents, "_exec", false};
inline constexpr TextSetting eventScript{kEvents, "_execfile", ""};

// A per-event value for one event: the suffix entry with the event's name in front.
template <typename Setting>
struct ForEvent {
  Setting setting;
  QString event;
};
inline ForEvent<BoolSetting> forEvent(const BoolSetting& s, const QString& event) { return {s, event}; }
inline ForEvent<TextSetting> forEvent(const TextSetting& s, const QString& event) { return {s, event}; }

}  // namespace setting

}  // namespace zorva
