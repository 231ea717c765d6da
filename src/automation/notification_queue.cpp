/*
 * Queues notifications as JSON texts and shows them one per timer tick through the alert window,
 * the tray balloon or the desktop notification service. The style is read from the stored setting
 * at the moment each notification is shown. QueueNotification serialises an entry and starts the
 * drain timer when it is idle. drainTick parses the oldest entry back, removes it and passes it to
 * ShowNotification, then stops the timer once the queue is empty. The service registration follows
 * the same setting through updateSnarlRegistration.
 */
#include "automation/notification_queue.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "automation/event_names.h"
#include "automation/notification_display.h"
#include "platform/desktop_notifier.h"
#include "settings/data_folders.h"
#include "settings/settings_store.h"

namespace zorva {

namespace {

QString jsonString(const QString& value) {
  QString out = QStringLiteral("\"");
  for (const QChar c : value) {
    switch (c.unicode()) {
      case '"': out += QStringLiteral("\\\""); break;
      case '\\': out += QStringLiteral("\\\\"); break;
      case '\b': out += QStringLiteral("\\b"); break;
      case '\f': out += QStringLiteral("\\f"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      default:
        if (c.unicode() < 0x20)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  return out + QLatin1Char('"');
}

// An empty path counts as absent without touching the file system; a directory also counts as
// absent.
bool isFilePresent(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

}  // namespace

// Example: a stored 2 gives TrayBalloon, while 7 or -1 gives None.
NotificationStyle notificationStyleFromSetting(int stored) {
  switch (stored) {
    case int(NotificationStyle::AlertWindow): return NotificationStyle::AlertWindow;
    case int(NotificationStyle::TrayBalloon): return NotificationStyle::TrayBalloon;
    case int(NotificationStyle::NotificationService): return NotificationStyle::NotificationService;
    default: return NotificationStyle::None;
  }
}

NotificationQueue::NotificationQueue(const SettingsStore& settings, NotificationDisplay& display,
                                     platform::DesktopNotifier& notifier, std::unique_ptr<IntervalTimer> timer,
                                     QString programIcon)
    : settings_(settings),
      display_(display),
      notifier_(notifier),
      timer_(timer ? std::move(timer) : std::make_unique<QtIntervalTimer>()),
      programIcon_(programIcon.isEmpty() ? programFolder() + QStringLiteral("/icon.png") : std::move(programIcon)) {
  // Ticks go to drainTick; the queue owns the timer through timer_, so the handler lives no longer
  // than the queue.
  timer_->setTimeoutHandler([this] { drainTick(); });
}

QString NotificationQueue::entryText(const QString& event, const QString& title, const QString& text,
                                     const QString& icon, int timeoutSeconds) {
  // Written by hand: the members keep this order, which a JSON object type would sort.
  return QStringLiteral("{\"title\":") + jsonString(title) + QStringLiteral(",\"text\":") + jsonString(text) +
         QStringLiteral(",\"icon\":") + jsonString(icon) + QStringLiteral(",\"timeout\":") +
         QString::number(timeoutSeconds) + QStringLiteral(",\"event\":") + jsonString(event) + QLatin1Char('}');
}

void NotificationQueue::QueueNotification(const QString& event, const QString& title, const QString& text,
                                          const QString& icon, int timeoutSeconds) {
  // The entry is kept as text and drainTick reads it back by member name, so the member order only
  // matters to readers of pendingEntries.
  queue_.append(entryText(event, title, text, icon, timeoutSeconds));
  // A running timer keeps its rhythm; restarting it would hold back the next entry.
  if (!timer_->isActive()) timer_->start(kDrainIntervalMs);
}

NotificationStyle NotificationQueue::style() const {
  return notificationStyleFromSetting(settings_.read(setting::notiftype));
}

void NotificationQueue::drainTick() {
  if (!queue_.isEmpty()) {
    // A text that does not parse gives an empty object: its fields read as empty texts and a zero
    // timeout, and the entry is still removed and shown.
    const QJsonObject entry = QJsonDocument::fromJson(queue_.first().toUtf8()).object();
    const QString event = entry.value(QStringLiteral("event")).toString();
    const QString title = entry.value(QStringLiteral("title")).toString();
    const QString text = entry.value(QStringLiteral("text")).toString();
    const QString icon = entry.value(QStringLiteral("icon")).toString();
    const int timeout = entry.value(QStringLiteral("timeout")).toInt();
    // Removed before it is shown, so a display call that queues another notification appends
    // behind the remaining entries.
    queue_.removeFirst();
    ShowNotification(event, title, text, icon, timeout);
  }
  // Checked after the removal, so the timer stops on the very tick that empties the queue, and
  // also on any tick that finds it empty.
  if (queue_.isEmpty()) timer_->stop();
}

void NotificationQueue::ShowNotification(const QString& event, const QString& title, const QString& text,
                                         const QString& icon, int timeoutSeconds) {
  // A missing or empty icon falls back to the program icon, which may itself be missing; the alert
  // window checks again below.
  const QString picture = isFilePresent(icon) ? icon : programIcon_;
  switch (style()) {
    case NotificationStyle::AlertWindow: {
      QString html = QStringLiteral("<b>") + title + QStringLiteral("</b><br>");
      // Example: with both files missing, the alert gets "<b>T</b><br><p>x</p>" and an empty
      // picture argument.
      const bool withPicture = isFilePresent(picture);
      if (withPicture) html += QStringLiteral("<IMG src=\"NICON\">");
      html += QStringLiteral("<p>") + text + QStringLiteral("</p>");
      // The display takes milliseconds, so a timeout of 5 seconds becomes 5000.
      display_.showAlert(html, withPicture ? picture : QString(), timeoutSeconds * 1000);
      break;
    }
    case NotificationStyle::TrayBalloon: display_.showBalloon(title, text, timeoutSeconds * 1000); break;
    case NotificationStyle::NotificationService:
      // When the service is not running, the notification is dropped and is not shown in any other
      // style.
      if (notifier_.isRunning()) notifier_.show(event, title, text, timeoutSeconds, picture);
      break;
    case NotificationStyle::None:  // also every unknown stored style: the notification is consumed unseen
      break;
  }
}

void NotificationQueue::RegisterWithSnarl() {
  // Registration is attempted whether or not the service is running, unlike withdrawal, which
  // checks first.
  notifier_.registerApplication(snarlApplicationName(), programIcon_, events::notificationClasses());
}

void NotificationQueue::UnregisterFromSnarl() {
  if (notifier_.isRunning()) notifier_.unregisterApplication();
}

void NotificationQueue::updateSnarlRegistration() {
  if (style() == NotificationStyle::NotificationService)
    RegisterWithSnarl();
  else
    UnregisterFromSnarl();
}

}  // namespace zorva
