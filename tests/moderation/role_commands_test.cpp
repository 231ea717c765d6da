/*
 * Tests RoleCommands, which turns a box of typed nicks into room commands for role changes and
 * lookups, or into URLs for profile, gift and abuse pages. Its static builders produce the command
 * text. The instance methods decide how a box becomes targets: Single sends one command for the
 * whole trimmed box, while Unpaced sends one command per name when the bulkcmd setting is on and
 * one for the whole box when it is off. Owner changes first ask for a password through a dialog.
 * The checked page opener refuses any box that holds more than one name, whatever bulkcmd says.
 */
#include "moderation/role_commands.h"

#include <gtest/gtest.h>

#include "support/role_fixture.h"

namespace zorva {
namespace {

using Role = RoleCommands::Role;
using Lookup = RoleCommands::Lookup;
using Targets = RoleCommands::Targets;
using WebPage = RoleCommands::WebPage;

class RoleCommandsTest : public ::testing::Test {
 protected:
  // The flag is written through the fixture, so each case can switch it before it runs.
  void bulk(bool on) { f.set(QStringLiteral("bulkcmd"), on); }
  RoleFixture f;
};

TEST_F(RoleCommandsTest, CommandTexts) {
  struct Case {
    std::function<QString()> build;
    const char* expected;
  } cases[] = {
      {[] { return RoleCommands::roleCommand(Role::Regular, QStringLiteral("alice")); }, "/oplist remove alice"},
      {[] { return RoleCommands::roleCommand(Role::Friend, QStringLiteral("alice")); }, "/addfriend alice"},
      {[] { return RoleCommands::roleCommand(Role::Operator, QStringLiteral("alice")); }, "/oplist add alice"},
      {[] { return RoleCommands::roleCommand(Role::Opplus, QStringLiteral("alice")); }, "/oplist add alice +"},
      {[] { return RoleCommands::lookupCommand(Lookup::WatchList, QStringLiteral("alice")); }, "/watchlist alice"},
      {[] { return RoleCommands::lookupCommand(Lookup::WhoWatching, QStringLiteral("alice")); }, "/whowatching alice"},
      {[] { return RoleCommands::lookupCommand(Lookup::InOplist, QStringLiteral("alice")); }, "/oplist list alice"},
      {[] { return RoleCommands::lookupCommand(Lookup::InBanlist, QStringLiteral("alice")); }, "/banlist list alice"},
      {[] { return RoleCommands::lookupCommand(Lookup::InPunishlist, QStringLiteral("alice")); }, "/punishlist alice"},
      {[] { return RoleCommands::lookupCommand(Lookup::IsBanned, QStringLiteral("alice")); }, "/isbanned alice"},
      {[] { return RoleCommands::lookupCommand(Lookup::IgnoreAdd, QStringLiteral("alice")); }, "/ignore alice"},
      {[] { return RoleCommands::lookupCommand(Lookup::IgnoreRemove, QStringLiteral("alice")); }, "/ignore alice -"},
      {[] { return RoleCommands::lookupCommand(Lookup::IpUser, QStringLiteral("alice")); }, "/ip alice"},
  };
  // The expected texts are plain ASCII, so the Latin-1 conversion is exact.
  for (const Case& c : cases) EXPECT_EQ(c.build(), QString::fromLatin1(c.expected));
}

TEST_F(RoleCommandsTest, TargetRules) {
  // Each case carries its own name, which is printed when it fails. The boxes show that
  // surrounding spaces are trimmed, that with bulk on both space and semicolon separate names, and
  // that without bulk a semicolon stays inside the single target.
  struct Case {
    const char* name;
    bool bulk;
    QString box;
    std::function<void(RoleCommands&, const QString&)> run;
    QStringList expected;
  } cases[] = {
      {"bulk lookup goes out per name, back to back",
       true,
       QStringLiteral(" alice bob "),
       [](RoleCommands& r, const QString& b) { r.lookup(Lookup::InBanlist, b, Targets::Unpaced); },
       {"send /banlist list alice", "send /banlist list bob"}},
      {"without bulk the whole text is the one target",
       false,
       QStringLiteral(" alice;bob "),
       [](RoleCommands& r, const QString& b) { r.lookup(Lookup::InBanlist, b, Targets::Unpaced); },
       {"send /banlist list alice;bob"}},
      {"status button: one command for the whole text",
       true,
       QStringLiteral("alice bob"),
       [](RoleCommands& r, const QString& b) { r.setRole(Role::Operator, b, Targets::Single); },
       {"send /oplist add alice bob"}},
      {"user menu: one command per name",
       true,
       QStringLiteral("alice bob"),
       [](RoleCommands& r, const QString& b) { r.setRole(Role::Operator, b, Targets::Unpaced); },
       {"send /oplist add alice", "send /oplist add bob"}},
      {"ignore remove",
       false,
       QStringLiteral("alice"),
       [](RoleCommands& r, const QString& b) { r.lookup(Lookup::IgnoreRemove, b, Targets::Unpaced); },
       {"send /ignore alice -"}},
      {"empty box sends nothing",
       true,
       QStringLiteral("  "),
       [](RoleCommands& r, const QString& b) { r.setRole(Role::Friend, b, Targets::Single); },
       {}},
      {"a box of separators only sends nothing",
       true,
       QStringLiteral(" ; "),
       [](RoleCommands& r, const QString& b) { r.lookup(Lookup::IpUser, b, Targets::Unpaced); },
       {}},
  };
  for (const Case& c : cases) {
    // The recorded sends are cleared and bulkcmd is set for every case, so no case sees the
    // previous one's output.
    f.j.entries.clear();
    bulk(c.bulk);
    c.run(f.roles, c.box);
    EXPECT_EQ(f.j.entries, c.expected) << c.name;
  }
}

TEST_F(RoleCommandsTest, CommandsCarryTheLabelAndNoVisibleFlag) {
  f.j.channel.setSenderLabel(QStringLiteral("Guard"));
  // This link reports itself as connected and parses every written packet as a send-text packet,
  // recording its label and visible flag. If a packet does not parse, the ASSERT returns from
  // writePacket and marks the test failed.
  struct Label : OutboundLink {
    bool isConnected() const override { return true; }
    void writePacket(const QByteArray& packet) override {
      const wire::PacketView view(reinterpret_cast<const std::uint8_t*>(packet.constData()), size_t(packet.size()));
      const auto fields = view.sendText();
      ASSERT_TRUE(fields);
      // The label bytes are decoded with the local 8-bit codec and must come back as Guard.
      labels.append(QString::fromLocal8Bit(fields->label.data(), qsizetype(fields->label.size())));
      visible.push_back(fields->visible);
    }
    QStringList labels;
    std::vector<bool> visible;
  } link;
  // A separate channel and RoleCommands are built over this link, sharing the fixture's
  // shortcodes, settings, shell and prompts.
  RoomCommandChannel channel(link, f.j.shortcodes, f.j.settings, f.j);
  channel.setSenderLabel(QStringLiteral("Guard"));
  RoleCommands roles(channel, f.j.settings, f.platform.shell, f.prompts, f.rolePrompts, false);
  roles.setRole(Role::Opplus, QStringLiteral("alice"), Targets::Single);
  roles.lookup(Lookup::WatchList, QStringLiteral("alice"), Targets::Unpaced);
  // Both the role change and the lookup carry the sender label, and both are sent as not visible.
  EXPECT_EQ(link.labels, (QStringList{"Guard", "Guard"}));
  EXPECT_EQ(link.visible, (std::vector<bool>{false, false}));
}

TEST_F(RoleCommandsTest, OwnerAsksOncePerChoiceAndIsBulkCapable) {
  bulk(true);
  // The spaces around the answer are trimmed before the password is sent.
  f.rolePrompts.passwords = {QStringLiteral("  s3cret ")};
  f.roles.setRole(Role::Owner, QStringLiteral("alice bob"), Targets::Unpaced);
  // Two names need only one dialog: the password is asked once per call and reused for every name.
  EXPECT_EQ(f.rolePrompts.passwordDialogs, 1);
  EXPECT_EQ(f.j.entries, (QStringList{"send /addowner alice s3cret", "send /addowner bob s3cret"}));

  // Cancelled: nothing at all is sent.
  f.j.entries.clear();
  // nullopt stands for a cancelled dialog, and after it no command is sent for any name.
  f.rolePrompts.passwords = {std::nullopt};
  f.roles.setRole(Role::Owner, QStringLiteral("alice bob"), Targets::Unpaced);
  EXPECT_TRUE(f.j.entries.isEmpty());

  // The password is not kept: the next owner command asks again.
  f.rolePrompts.passwords = {QStringLiteral("o[me]ther")};
  f.roles.setRole(Role::Owner, QStringLiteral("carol"), Targets::Single);
  // The count reaches 3 from the first call, the cancelled call and this one.
  EXPECT_EQ(f.rolePrompts.passwordDialogs, 3);
  EXPECT_EQ(f.j.entries, QStringList{"send /addowner carol o[me]ther"});  // a password goes as typed

  // An empty box asks nothing.
  f.roles.setRole(Role::Owner, QStringLiteral(" "), Targets::Unpaced);
  // The count is still 3 because a blank box stops before the dialog.
  EXPECT_EQ(f.rolePrompts.passwordDialogs, 3);
}

TEST_F(RoleCommandsTest, WebPagesNeedExactlyOneName) {
  // The profile base URL serves both the profile and the gift pages, and the main base URL serves
  // the abuse page.
  f.j.settings.writeString(QStringLiteral("Settings"), QStringLiteral("site_camfrog_profiles"),
                           QStringLiteral("https://profiles.test"));
  f.j.settings.writeString(QStringLiteral("Settings"), QStringLiteral("site_camfrog"),
                           QStringLiteral("https://main.test"));
  struct Case {
    WebPage page;
    QString box;
    QString opened;  // empty: the error box instead
  } cases[] = {
      {WebPage::Profile, QStringLiteral(" bob#1 "), QStringLiteral("https://profiles.test/bob%231")},
      {WebPage::Gift, QStringLiteral("J\u00fcrgen&co"),
       QStringLiteral("https://profiles.test/gifts/cat/?seek=J%C3%BCrgen%26co")},
      {WebPage::Abuse, QStringLiteral("a/b?c"), QStringLiteral("https://main.test/inappropriate.php?nick=a%2Fb%3Fc")},
      {WebPage::Profile, QStringLiteral("alice bob"), QString()},
      {WebPage::Gift, QStringLiteral("alice;bob"), QString()},
  };
  for (bool bulkMode : {false, true}) {
    bulk(bulkMode);  // plays no part
    for (const Case& c : cases) {
      // The shell, errors and beeps are reset for every case, so each check sees only this call.
      f.platform.shell.opened.clear();
      f.prompts.errors.clear();
      f.prompts.errorBeeps = 0;
      f.roles.openCheckedPage(c.page, c.box);
      if (c.opened.isEmpty()) {
        EXPECT_TRUE(f.platform.shell.opened.isEmpty()) << c.box.toStdString();
        EXPECT_EQ(f.prompts.errors, QStringList{"This function works only with one nickname at a time!"});
        EXPECT_EQ(f.prompts.errorBeeps, 1);
      } else {
        EXPECT_EQ(f.platform.shell.opened, QStringList{c.opened});
        EXPECT_TRUE(f.prompts.errors.isEmpty());
      }
    }
  }
  // Opening pages never sends a room command.
  EXPECT_TRUE(f.j.entries.isEmpty());
}

TEST_F(RoleCommandsTest, UncheckedPageTakesTheWholeText) {
  // openPage skips the one-name check: the trimmed box goes into the URL whole, with its inner
  // space encoded as %20.
  f.roles.openPage(WebPage::Profile, QStringLiteral(" alice bob "));
  ASSERT_EQ(f.platform.shell.opened.size(), 1);
  EXPECT_TRUE(f.platform.shell.opened.first().endsWith(QStringLiteral("/alice%20bob")));
  EXPECT_TRUE(f.prompts.errors.isEmpty());
}

}  // namespace
}  // namespace zorva
