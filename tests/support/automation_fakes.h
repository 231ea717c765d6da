/*
 * Test doubles for the automation interfaces. A timer whose ticks the test drives by hand, and a
 * display and a notification sink that record each call instead of showing anything. Tests read
 * the public fields afterwards to check what was started, shown or queued.
 */
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "automation/interval_timer.h"
#include "automation/notification_display.h"
#include "automation/notification_sink.h"

namespace zorva::testing {

// A timer that ticks only when the test says so.
class ManualTimer : public IntervalTimer {
 public:
  void setTimeoutHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
  // Each start sets the timer running and counts up starts, so a test can tell a restart (starts
  // 2) from a single start even when the interval stays the same.
  void start(int intervalMs) override {
    active = true;
    interval = intervalMs;
    ++starts;
  }
  void stop() override { active = false; }
  bool isActive() const override { return active; }
  // One tick, as the real timer would deliver it while running.
  void tick() {
    // Does nothing while stopped or before a handler is set, so a tick after stop() shows that the
    // code under test no longer reacts.
    if (active && handler_) handler_();
  }
  bool active = false;
  int interval = 0;
  int starts = 0;

 private:
  std::function<void()> handler_;
};

class RecordingDisplay : public NotificationDisplay {
 public:
  struct Alert {
    QString html, picture;
    int displayMs;
  };
  struct Balloon {
    QString title, text;
    int displayMs;
  };
  void showAlert(const QString& html, const QString& pictureFile, int displayMs) override {
    alerts.push_back({html, pictureFile, displayMs});
  }
  void showBalloon(const QString& title, const QString& text, int displayMs) override {
    balloons.push_back({title, text, displayMs});
  }
  std::vector<Alert> alerts;
  std::vector<Balloon> balloons;
};

class RecordingSink : public NotificationSink {
 public:
  struct Entry {
    QString event, title, text, icon;
    // The timeout in seconds as it was passed, unlike the millisecond displayMs of the display's
    // records.
    int timeout;
  };
  void QueueNotification(const QString& event, const QString& title, const QString& text, const QString& icon,
                         int timeoutSeconds) override {
    queued.push_back({event, title, text, icon, timeoutSeconds});
  }
  std::vector<Entry> queued;
};

}  // namespace zorva::testing
