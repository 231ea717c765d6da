/*
 * Expands shortcodes in outgoing or notification text by plain string replacement. On every call,
 * ExpandShortcodes reads the current values from the source and the site addresses from settings,
 * and builds a table of codes and values. It replaces each code in table order. When the text then
 * holds a lower-case "[system-", it passes the text to ExpandSystemShortcodes, which fills those
 * codes from the system information, the clock and the locale. The case tags are applied last.
 */
#include "messages/shortcode_expander.h"

#include <QTime>
#include <utility>
#include <vector>

#include "messages/case_tags.h"
#include "messages/site_addresses.h"
#include "messages/system_time_format.h"
#include "platform/system_info.h"
#include "shared/text_helpers.h"
#include "shared/version.h"

namespace zorva {

namespace {

using Replacement = std::pair<QString, QString>;

// Each code is replaced everywhere before the next one is tried, ignoring letter case, so "[ME]"
// and "[me]" both match.
void replaceAll(QString& text, const std::vector<Replacement>& table) {
  for (const auto& [code, value] : table) text.replace(code, value, Qt::CaseInsensitive);
}

// 86,400,000 ms, used to split the uptime into whole days and the time of day.
constexpr qint64 kMsPerDay = 24LL * 60 * 60 * 1000;

}  // namespace

// The three sources are held by reference and must outlive the expander; an empty clock is
// replaced by one that returns the current local time.
ShortcodeExpander::ShortcodeExpander(const ShortcodeSource& values, const SettingsStore& settings,
                                     const platform::SystemInfo& systemInfo, Clock clock, QLocale locale)
    : values_(values),
      settings_(settings),
      systemInfo_(systemInfo),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      locale_(std::move(locale)) {}

QString ShortcodeExpander::ExpandShortcodes(const QString& text) const {
  // One snapshot of the values per call, so every code in the text sees the same values.
  const ShortcodeValues v = values_.shortcodeValues();
  const auto site = [this](Site s) { return siteAddress(settings_, s); };
  const auto page = [this](Site s, const QString& path) { return sitePage(settings_, s, path); };
  // Read once, because both "[zorva]" and "[zorva-website]" give this address.
  const QString product = site(Site::Product);

  // Order matters: a value inserted by one entry is scanned by every later entry. A room topic
  // holding "[br]" therefore gets a line break, since "[br]" is last. Codes never clash with
  // longer ones, because each ends in "]": "[me]" does not match inside "[me-name]".
  const std::vector<Replacement> table = {
      {QStringLiteral("[me]"), v.ownUserName},
      {QStringLiteral("[me-name]"), v.ownUserName},
      {QStringLiteral("[me-gender]"), v.genderText},
      {QStringLiteral("[me-status]"), v.statusText},
      {QStringLiteral("[me-profile]"), page(Site::CamfrogProfiles, v.ownUserName)},
      {QStringLiteral("[me-add]"), QStringLiteral("camfrog:add:") + v.ownUserName},
      {QStringLiteral("[me-im]"), QStringLiteral("camfrog:im:") + v.ownUserName},
      {QStringLiteral("[room]"), v.roomName},
      {QStringLiteral("[room-name]"), v.roomName},
      {QStringLiteral("[room-add]"), QStringLiteral("camfrog:add:") + v.roomName},
      {QStringLiteral("[room-join]"), QStringLiteral("camfrog:join:") + v.roomName},
      {QStringLiteral("[room-topic]"), v.roomTopic},

      {QStringLiteral("[zorva]"), product},
      {QStringLiteral("[zorva-website]"), product},
      {QStringLiteral("[zorva-version]"), programVersion()},
      {QStringLiteral("[zorva-download]"), page(Site::Product, QStringLiteral("download/zorva"))},
      {QStringLiteral("[zorva-help]"), page(Site::Product, QStringLiteral("help"))},
      {QStringLiteral("[help]"), page(Site::Product, QStringLiteral("help"))},

      {QStringLiteral("[camfrog]"), site(Site::CamfrogMain)},
      {QStringLiteral("[camfrog-website]"), site(Site::CamfrogMain)},
      {QStringLiteral("[camfrog-translate]"), page(Site::CamfrogTranslate, QString())},
      {QStringLiteral("[camfrog-tos]"), page(Site::CamfrogMain, QStringLiteral("terms.phtml"))},
      {QStringLiteral("[camfrog-pro]"), page(Site::CamfrogMain, QStringLiteral("register.php"))},
      {QStringLiteral("[camfrog-settings]"), page(Site::CamfrogProfiles, QStringLiteral("settings.php"))},
      {QStringLiteral("[camfrog-privacy]"), page(Site::CamfrogMain, QStringLiteral("privacy.phtml"))},
      {QStringLiteral("[camfrog-blog]"), site(Site::CamfrogBlog)},
      {QStringLiteral("[camfrog-profiles]"), site(Site::CamfrogProfiles)},
      {QStringLiteral("[camfrog-rooms]"), site(Site::CamfrogRooms)},
      {QStringLiteral("[camfrog-deaf]"), page(Site::CamfrogMain, QStringLiteral("deaf.phtml"))},
      {QStringLiteral("[camfrog-noadware]"), page(Site::CamfrogMain, QStringLiteral("adware.phtml"))},
      {QStringLiteral("[camfrog-gifts]"), page(Site::CamfrogProfiles, QStringLiteral("gifts/cat/"))},
      {QStringLiteral("[camfrog-download]"), page(Site::CamfrogDownload, QString())},
      {QStringLiteral("[camfrog-change]"), page(Site::CamfrogDownload, QStringLiteral("changecfc.phtml"))},
      {QStringLiteral("[camfrog-req]"), page(Site::CamfrogDownload, QStringLiteral("requirements.phtml"))},
      {QStringLiteral("[camfrog-download-win]"), page(Site::CamfrogDownload, QString())},
      {QStringLiteral("[camfrog-download-mac]"), page(Site::CamfrogDownload, QStringLiteral("macosx/"))},
      {QStringLiteral("[camfrog-download-iphone]"), page(Site::CamfrogDownload, QStringLiteral("iphone/"))},
      {QStringLiteral("[camfrog-download-ipad]"), page(Site::CamfrogDownload, QStringLiteral("ipad/"))},
      {QStringLiteral("[camfrog-download-mobile]"), page(Site::CamfrogDownload, QStringLiteral("mobile/"))},
      {QStringLiteral("[camfrog-download-server]"), page(Site::CamfrogDownload, QStringLiteral("server.phtml"))},
      {QStringLiteral("[camfrog-download-serveradv]"),
       page(Site::CamfrogDownload, QStringLiteral("advancedserver.phtml"))},
      {QStringLiteral("[camfrog-download-serverlinux]"),
       page(Site::CamfrogDownload, QStringLiteral("serverlinux.phtml"))},
      {QStringLiteral("[camfrog-download-bot]"), page(Site::CamfrogMain, QStringLiteral("registerbot.phtml"))},

      {QStringLiteral("[speaker]"), v.speaker},
      {QStringLiteral("[speaker-name]"), v.speaker},
      {QStringLiteral("[speaker-last]"), v.lastSpeaker},
      {QStringLiteral("[br]"), QStringLiteral("\r\n")},
  };

  QString result = text;
  replaceAll(result, table);
  // Only a lower-case "[system-" anywhere in the text turns the system codes on.
  if (result.contains(QStringLiteral("[system-"), Qt::CaseSensitive)) result = ExpandSystemShortcodes(result);
  // Case tags run after every code, so they also act on text the codes inserted.
  return applyCaseTags(result);
}

QString ShortcodeExpander::ExpandSystemShortcodes(const QString& text) const {
  // Both formats follow locale_, so a locale passed to the constructor changes them.
  const QString timeFormat = longTimeFormat(locale_);
  const QString dateFormat = shortDateFormat(locale_);
  // The clock is read once, so the date, time and combined codes agree.
  const QDateTime now = clock_();

  // A negative uptime counts as zero.
  const qint64 upMs = qMax<qint64>(0, systemInfo_.uptime().count());
  // For example, 90,000,000 ms gives 1 whole day and 3,600,000 ms left, one hour. With an
  // "HH:mm:ss" format the text is "1 01:00:00", and after the space is replaced it is "1 days
  // 01:00:00".
  const QTime dayTime = QTime::fromMSecsSinceStartOfDay(int(upMs % kMsPerDay));
  QString uptime = QString::number(upMs / kMsPerDay) + QLatin1Char(' ') + locale_.toString(dayTime, timeFormat);
  uptime.replace(QLatin1Char(' '), QStringLiteral(" days "));

  const QString date = locale_.toString(now.date(), dateFormat);
  const QString time = locale_.toString(now.time(), timeFormat);

  QString result = text;
  // "[system-date]" cannot match inside "[system-datetime]", because the closing "]" must match
  // too.
  replaceAll(result, {
                         {QStringLiteral("[system-os]"), trimText(systemInfo_.osProductName())},
                         {QStringLiteral("[system-proc]"), systemInfo_.processorName()},
                         {QStringLiteral("[system-uptime]"), uptime},
                         {QStringLiteral("[system-time]"), time},
                         {QStringLiteral("[system-date]"), date},
                         {QStringLiteral("[system-datetime]"), date + QLatin1Char(' ') + time},
                     });
  return result;
}

}  // namespace zorva
