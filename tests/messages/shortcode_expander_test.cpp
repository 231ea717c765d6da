/*
 * Tests ShortcodeExpander, which replaces bracketed codes in text with the user's and room's
 * values, site addresses read from settings, system facts and locale-formatted times, then applies
 * the case tags last. The fixture feeds it a value holder, a settings store, a fake system and a
 * fixed clock in the German locale, and each test changes those inputs before calling expand.
 * Further tests check the long time format and the case-tag helpers on their own.
 */
#include "messages/shortcode_expander.h"

#include <gtest/gtest.h>

#include "messages/case_tags.h"
#include "messages/site_addresses.h"
#include "messages/system_time_format.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"

namespace zorva {
namespace {

class ShortcodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Erasing the Settings section before every test makes the site addresses fall back to their
    // defaults unless a test writes them.
    settings.eraseSection(QStringLiteral("Settings"));
    // Judging by the expected outputs below, the seven values are, in order, the own name, gender,
    // status, room name, room topic, speaker and last speaker.
    values.values = {QStringLiteral("alice"), QStringLiteral("Female"),  QStringLiteral("Away"),
                     QStringLiteral("Lobby"), QStringLiteral("Welcome"), QStringLiteral("bob"),
                     QStringLiteral("carol")};
  }
  QString expand(const QString& text) { return expander.ExpandShortcodes(text); }

  RegistryStore settings{RegistryStore::settingsKey()};
  ShortcodeValuesHolder values;
  platform::FakeSystemInfo system;
  QDateTime now{QDate(2024, 3, 9), QTime(16, 5, 7)};
  // The German locale fixes the date and time formats checked in the system time test; the clock
  // lambda returns now on each call.
  ShortcodeExpander expander{values, settings, system, [this] { return now; }, QLocale(QLocale::German)};
};

TEST_F(ShortcodeTest, EachCodeIsReplacedInAnyLetterCase) {
  const QString main = siteDefaultAddress(Site::CamfrogMain);
  const QString profiles = siteDefaultAddress(Site::CamfrogProfiles);
  const QString download = siteDefaultAddress(Site::CamfrogDownload);
  const QString product = siteDefaultAddress(Site::Product);
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral("[me]"), QStringLiteral("alice")},
      {QStringLiteral("[ME]"), QStringLiteral("alice")},
      {QStringLiteral("[Me-Name]"), QStringLiteral("alice")},
      {QStringLiteral("[me-gender]/[ME-STATUS]"), QStringLiteral("Female/Away")},
      {QStringLiteral("[me-profile]"), profiles + QStringLiteral("/alice")},
      {QStringLiteral("[me-add] [me-im]"), QStringLiteral("camfrog:add:alice camfrog:im:alice")},
      {QStringLiteral("[Room] [room-NAME]"), QStringLiteral("Lobby Lobby")},
      {QStringLiteral("[room-add] [room-join]"), QStringLiteral("camfrog:add:Lobby camfrog:join:Lobby")},
      {QStringLiteral("[ROOM-TOPIC]"), QStringLiteral("Welcome")},
      {QStringLiteral("[zorva] [zorva-website]"), product + u' ' + product},
      {QStringLiteral("[Zorva-Version]"), QStringLiteral("6.3")},
      {QStringLiteral("[zorva-download]"), product + QStringLiteral("/download/zorva")},
      {QStringLiteral("[zorva-help] [HELP]"), product + QStringLiteral("/help ") + product + QStringLiteral("/help")},
      {QStringLiteral("[camfrog]"), main},
      {QStringLiteral("[camfrog-translate]"), siteDefaultAddress(Site::CamfrogTranslate) + u'/'},
      {QStringLiteral("[camfrog-tos]"), main + QStringLiteral("/terms.phtml")},
      {QStringLiteral("[camfrog-settings]"), profiles + QStringLiteral("/settings.php")},
      {QStringLiteral("[camfrog-blog] [camfrog-rooms]"),
       siteDefaultAddress(Site::CamfrogBlog) + u' ' + siteDefaultAddress(Site::CamfrogRooms)},
      {QStringLiteral("[camfrog-gifts]"), profiles + QStringLiteral("/gifts/cat/")},
      {QStringLiteral("[camfrog-download] [camfrog-download-win]"), download + QStringLiteral("/ ") + download + u'/'},
      {QStringLiteral("[camfrog-download-serverlinux]"), download + QStringLiteral("/serverlinux.phtml")},
      {QStringLiteral("[camfrog-download-bot]"), main + QStringLiteral("/registerbot.phtml")},
      {QStringLiteral("[speaker]:[SPEAKER-name]:[speaker-last]"), QStringLiteral("bob:bob:carol")},
      {QStringLiteral("a[br]b[BR]"), QStringLiteral("a\r\nb\r\n")},
      {QStringLiteral("[unknown] [me"), QStringLiteral("[unknown] [me")},
  };
  // Codes match in any letter case, and several codes in one text are each replaced; an unknown
  // code or an unclosed bracket is left as written.
  for (const auto& c : cases) EXPECT_EQ(expand(c.in), c.out) << c.in.toStdString();
}

TEST_F(ShortcodeTest, EmptyValuesGiveEmptyText) {
  // With an empty holder every value code yields empty text, while a code that adds a fixed prefix
  // still keeps that prefix.
  values.values = {};
  EXPECT_EQ(expand(QStringLiteral("<[room]|[me]|[speaker]>")), QStringLiteral("<||>"));
  EXPECT_EQ(expand(QStringLiteral("[room-join]")), QStringLiteral("camfrog:join:"));
}

TEST_F(ShortcodeTest, SiteAddressesComeFromTheSettings) {
  // Site bases come from keys in the Settings section, and fixed paths such as /terms.phtml and
  // /help are appended to whatever base is stored.
  settings.writeString(QStringLiteral("Settings"), QStringLiteral("site_camfrog"), QStringLiteral("http://cf.test"));
  settings.writeString(QStringLiteral("Settings"), QStringLiteral("site_zorva"), QStringLiteral("http://zv.test"));
  EXPECT_EQ(expand(QStringLiteral("[camfrog-tos] [help]")),
            QStringLiteral("http://cf.test/terms.phtml http://zv.test/help"));
}

TEST_F(ShortcodeTest, ValuesInsertedEarlierMeetOnlyTheLaterCodes) {
  // "[camfrog]" comes after "[room-topic]" and is expanded inside the topic;
  // "[me]" comes before it and stays as the topic wrote it.
  values.values.roomTopic = QStringLiteral("see [camfrog] or ask [me]");
  EXPECT_EQ(expand(QStringLiteral("Topic: [room-topic]")),
            QStringLiteral("Topic: see ") + siteDefaultAddress(Site::CamfrogMain) + QStringLiteral(" or ask [me]"));
  // A nickname holding a line-break code becomes a line break.
  values.values.speaker = QStringLiteral("x[br]y");
  // [br] is handled after [speaker], so the code inside the inserted nickname becomes CRLF.
  EXPECT_EQ(expand(QStringLiteral("[speaker]")), QStringLiteral("x\r\ny"));
}

TEST_F(ShortcodeTest, SystemCodesNeedALowerCaseSystemPrefixSomewhere) {
  system.os = QStringLiteral("  Debian GNU/Linux 12 (bookworm) ");
  system.processor = QStringLiteral("Xeon");
  // With no lowercase "[system-" anywhere in the text, the uppercase code is left untouched.
  EXPECT_EQ(expand(QStringLiteral("[SYSTEM-OS]")), QStringLiteral("[SYSTEM-OS]"));
  // Once "[system-proc]" supplies the lowercase prefix, the uppercase [SYSTEM-OS] is expanded too,
  // and the OS text is trimmed of its surrounding blanks.
  EXPECT_EQ(expand(QStringLiteral("[SYSTEM-OS] on [system-proc]")),
            QStringLiteral("Debian GNU/Linux 12 (bookworm) on Xeon"));
  // The prefix may come from a value inserted by an earlier code.
  values.values.roomTopic = QStringLiteral("[system-proc]");
  // The topic is inserted before the system check, so its "[system-proc]" both enables the system
  // codes and is itself expanded; "Xeon" comes first because it replaced the topic.
  EXPECT_EQ(expand(QStringLiteral("[room-topic] [System-OS]")), QStringLiteral("Xeon Debian GNU/Linux 12 (bookworm)"));
}

TEST_F(ShortcodeTest, SystemTimeCodesUseTheLocaleFormats) {
  // 24*3+14 gives 86 hours, shown as 3 days and 14 hours: whole days first, then the rest as
  // hh:mm:ss.
  system.up = std::chrono::hours(24 * 3 + 14) + std::chrono::minutes(22) + std::chrono::seconds(5);
  EXPECT_EQ(expander.ExpandSystemShortcodes(QStringLiteral("[system-uptime]")), QStringLiteral("3 days 14:22:05"));
  system.up = std::chrono::seconds(59);
  // Called directly, the expander handles uppercase codes too, so the lowercase-prefix rule is
  // applied by ExpandShortcodes; under a day the count reads 0 days with zero-padded fields.
  EXPECT_EQ(expander.ExpandSystemShortcodes(QStringLiteral("[SYSTEM-UPTIME]")), QStringLiteral("0 days 00:00:59"));
  // In German, the short date of 9 March 2024 is 09.03.24, and datetime joins date and time with
  // one blank.
  EXPECT_EQ(expander.ExpandSystemShortcodes(QStringLiteral("[system-time]|[system-date]|[system-datetime]")),
            QStringLiteral("16:05:07|09.03.24|09.03.24 16:05:07"));
}

TEST(SystemTimeFormat, LongTimeFormatHasNoTimeZone) {
  for (const QLocale& locale :
       {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
    const QString format = longTimeFormat(locale);
    // In a Qt format, 't' means the time zone, so none may appear, and "ss" keeps the seconds.
    EXPECT_FALSE(format.contains(u't')) << format.toStdString();
    EXPECT_TRUE(format.contains(QStringLiteral("ss"))) << format.toStdString();
  }
}

// Only lowercase tags count. A span runs from the first opening tag to the last closing tag of its
// kind, so inner tags are case-changed as plain text, as the third case shows, and an empty span
// is left as written.
TEST(CaseTags, GreedyLowerCaseTagsAcrossLines) {
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral("say [upcase]hello there[/upcase]!"), QStringLiteral("say HELLO THERE!")},
      {QStringLiteral("[UPCASE]hello[/UPCASE]"), QStringLiteral("[UPCASE]hello[/UPCASE]")},
      {QStringLiteral("[upcase]a[/upcase] b [upcase]c[/upcase]"), QStringLiteral("A[/UPCASE] B [UPCASE]C")},
      {QStringLiteral("[lowcase]ONE\r\nTWO[/lowcase]"), QStringLiteral("one\r\ntwo")},
      {QStringLiteral("[ucfirst]hELLO   wORLD x[/ucfirst]"), QStringLiteral("Hello   World X")},
      {QStringLiteral("[upcase][/upcase]"), QStringLiteral("[upcase][/upcase]")},
      {QStringLiteral("[lowcase]A[/lowcase][ucfirst]b c[/ucfirst]"), QStringLiteral("aB C")},
  };
  for (const auto& c : cases) EXPECT_EQ(applyCaseTags(c.in), c.out) << c.in.toStdString();
}

TEST(CaseTags, TitleCaseUpperCasesEachBlankSeparatedWord) {
  // Only a blank starts a new word, so "words" after the comma stays lower case; leading and
  // trailing blanks are kept.
  EXPECT_EQ(TitleCase(QStringLiteral(" mIXED case,words ")), QStringLiteral(" Mixed Case,words "));
  EXPECT_EQ(TitleCase(QString()), QString());
}

TEST_F(ShortcodeTest, CaseTagsRunLastOverExpandedValues) {
  // Values and [br] are expanded before the case tags, so the inserted names are upper-cased
  // across the line break.
  EXPECT_EQ(expand(QStringLiteral("[upcase][me][br][room][/upcase]")), QStringLiteral("ALICE\r\nLOBBY"));
  EXPECT_EQ(expand(QStringLiteral("[ucfirst][room-topic] to [me][/ucfirst]")), QStringLiteral("Welcome To Alice"));
}

}  // namespace
}  // namespace zorva
