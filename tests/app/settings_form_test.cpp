// What the settings dialog shows and saves, without its window: the defaults
// it shows, numbers it cannot read, and the values it writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/settings_form.h"
#include "platform/fake/fake_platform.h"
#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "support/recording_store.h"

namespace zorva {
namespace {

// Works on the real settings key, so SetUp erases the Settings and Events sections to give each
// test an empty store. put writes a raw text value the way any other writer might have stored it.
class SettingsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.eraseSection(QStringLiteral("Settings"));
    store_.eraseSection(QStringLiteral("Events"));
  }
  void put(const char* name, const char* text) {
    store_.writeString(QStringLiteral("Settings"), QString::fromLatin1(name), QString::fromLatin1(text));
  }
  RegistryStore store_{RegistryStore::settingsKey()};
  platform::FakeStartupRegistration startup_;
};

TEST_F(SettingsFormTest, AnEmptyStoreShowsTheDefaults) {
  const SettingsForm form = loadSettingsForm(store_);
  EXPECT_FALSE(form.startup);
  EXPECT_TRUE(form.update);
  EXPECT_TRUE(form.showhints);
  EXPECT_EQ(form.language, QString());
  EXPECT_EQ(form.warnprefix, QStringLiteral("(st) $nick (st),"));
  EXPECT_EQ(form.reasonpack, QStringLiteral("default"));
  EXPECT_EQ(form.notiftype, 1);
  EXPECT_EQ(form.notiftimeout, 4);
  EXPECT_EQ(form.logDir, logsFolder());
  // The switches whose other readers take "on" are shown off.
  EXPECT_FALSE(form.pwrcmd);
  EXPECT_FALSE(form.bulkcmd);
  EXPECT_FALSE(form.soundPrivate);
  EXPECT_FALSE(form.soundGlobal);
  // Fourteen event reactions are loaded, and each equals a default-built EventReaction when
  // nothing is stored.
  ASSERT_EQ(form.events.size(), 14);
  for (const EventReaction& r : form.events) EXPECT_EQ(r, EventReaction{});
}

// A stored value that is not an integer, or lies outside its field's choices, shows the default
// instead. notiftype keeps 3 but not 4, warnmethod rejects -1, and rightclick rejects 2.5 because
// it is not whole.
TEST_F(SettingsFormTest, NumbersThatCannotBeReadOrFallOutsideTheirListShowTheDefaults) {
  struct Case {
    const char* name;
    const char* stored;
    int SettingsForm::*field;
    int shown;
  } cases[] = {
      {"notiftype", "snarl", &SettingsForm::notiftype, 1}, {"notiftype", "4", &SettingsForm::notiftype, 1},
      {"notiftype", "3", &SettingsForm::notiftype, 3},     {"warnmethod", "-1", &SettingsForm::warnmethod, 0},
      {"warnmethod", "2", &SettingsForm::warnmethod, 2},   {"rightclick", "2.5", &SettingsForm::rightclick, 0},
      {"rightclick", "1", &SettingsForm::rightclick, 1},
  };
  for (const Case& c : cases) {
    put(c.name, c.stored);
    EXPECT_EQ(loadSettingsForm(store_).*c.field, c.shown) << c.name << "=" << c.stored;
  }
  // notiftimeout is brought into 2..30 rather than reset: 100 shows 30 and 1 shows 2. Unreadable
  // text shows the default 4.
  for (auto [stored, shown] : {std::pair{"x", 4}, {"100", 30}, {"1", 2}, {"12", 12}}) {
    put("notiftimeout", stored);
    EXPECT_EQ(loadSettingsForm(store_).notiftimeout, shown) << stored;
  }
  put("opplus", "yes");  // not a number: the default, on
  EXPECT_TRUE(loadSettingsForm(store_).opplus);
}

TEST_F(SettingsFormTest, SavedValuesAreWhatOtherReadersExpect) {
  SettingsForm form = loadSettingsForm(store_);
  form.warnprefix = QStringLiteral("  (st) $nick:  ");
  form.kicksig = QStringLiteral(" by mod ");
  form.punishtime = QStringLiteral("\t2 hours ");
  form.banexp = QStringLiteral(" expire day ");
  // The saved text is 8, so the timeout is rounded to the nearest whole number, not cut down to 7.
  form.notiftimeout = 7.6;
  form.pwrcmd = true;
  form.startup = true;
  form.events[2].notify = true;  // ticked with an empty title: the switch is stored
  form.events[13].runScript = true;  // the last event tab is onKeyword's
  form.keywords = QStringLiteral("pizza, free nitro");
  // RecordingStore passes each write on to store_ while noting its name and text. The test can
  // then check both the raw text written and what store_ reads back later.
  testing::RecordingStore recording(store_);
  // false is the cloud-mode flag. With it off, banexp is written and the startup registration
  // follows form.startup.
  saveSettingsForm(recording, form, false, startup_);
  EXPECT_EQ(recording.written(QStringLiteral("warnprefix")), QStringLiteral("(st) $nick:"));
  EXPECT_EQ(recording.written(QStringLiteral("kicksig")), QStringLiteral("by mod"));
  EXPECT_EQ(recording.written(QStringLiteral("punishtime")), QStringLiteral("2 hours"));
  EXPECT_EQ(recording.written(QStringLiteral("banexp")), QStringLiteral("expire day"));
  EXPECT_EQ(recording.written(QStringLiteral("notiftimeout")), QStringLiteral("8"));
  EXPECT_EQ(recording.written(QStringLiteral("pwrcmd")), QStringLiteral("1"));
  EXPECT_EQ(recording.written(QStringLiteral("bulkcmd")), QStringLiteral("0"));
  // Event switches are stored under the event name with the _notif, _notiftitle and _exec
  // suffixes, as 1 or 0.
  EXPECT_EQ(recording.written(QStringLiteral("onRoomLeave_notif")), QStringLiteral("1"));
  EXPECT_EQ(recording.written(QStringLiteral("onRoomLeave_notiftitle")), QString());
  EXPECT_EQ(recording.written(QStringLiteral("onKeyword_exec")), QStringLiteral("1"));
  EXPECT_EQ(store_.read(setting::keywords), QStringLiteral("pizza, free nitro"));
  EXPECT_TRUE(startup_.registered);
  // What was saved is what the next showing reads.
  SettingsForm expected = form;
  expected.warnprefix = QStringLiteral("(st) $nick:");
  expected.kicksig = QStringLiteral("by mod");
  expected.punishtime = QStringLiteral("2 hours");
  expected.banexp = QStringLiteral("expire day");
  expected.notiftimeout = 8;
  // Loading back gives the saved form with its text fields trimmed and the timeout rounded; every
  // other field comes back unchanged.
  EXPECT_EQ(loadSettingsForm(store_), expected);
  // The readers of the running program see the values.
  EXPECT_FALSE(store_.read(setting::bulkcmdSelection));
  EXPECT_EQ(store_.read(setting::notiftimeout), 8);
}

// In cloud mode the ban expiration typed into the form is not written, so the stored "expire
// month" survives. The startup switch is still applied: form.startup is off by default, so the
// registration changes once and ends unregistered.
TEST_F(SettingsFormTest, CloudModeKeepsTheStoredBanExpiration) {
  put("banexp", "expire month");
  SettingsForm form = loadSettingsForm(store_);
  form.banexp = QStringLiteral("expire year");
  testing::RecordingStore recording(store_);
  saveSettingsForm(recording, form, true, startup_);
  EXPECT_FALSE(recording.names().contains(QStringLiteral("banexp")));
  EXPECT_EQ(store_.read(setting::banexp), QStringLiteral("expire month"));
  // Off, the registration is removed.
  EXPECT_EQ(startup_.changes, 1);
  EXPECT_FALSE(startup_.registered);
}

}  // namespace
}  // namespace zorva
