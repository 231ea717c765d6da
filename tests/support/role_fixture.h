#pragma once

// The pieces the role commands, the client menu's commands and the actions box
// work with, over a moderation journal; the pack holds the given reasons.
#include <QStringList>

#include "moderation/moderation_actions.h"
#include "moderation/moderation_entries.h"
#include "moderation/reason_pack.h"
#include "moderation/role_commands.h"
#include "platform/fake/fake_platform.h"
#include "settings/data_folders.h"
#include "support/fake_prompts.h"
#include "support/fake_role_prompts.h"
#include "support/moderation_journal.h"

namespace zorva {

struct RoleFixture {
  explicit RoleFixture(bool cloud = false) : cloud(cloud) {
    // Pauses on, so that a missing pause shows.
    set(QStringLiteral("pwrcmd"), false);
  }
  void set(const QString& name, bool value) { j.settings.writeBool(QStringLiteral("Settings"), name, value); }
  // Loads a pack whose reason i has the title "Reason i" and the text "text i".
  void loadReasons(int count) {
    ensureFolder(packsFolder());
    CreatePackFile(packPath(QStringLiteral("default")));
    PackContents contents;
    for (int i = 0; i < count; ++i)
      contents.reasons.append({QStringLiteral("Reason %1").arg(i), QStringLiteral(" text %1 ").arg(i)});
    pack.SavePack(QStringLiteral("default"), contents);
  }

  bool cloud;
  ModerationJournal j;
  ReasonPack pack{j.settings};
  FakePrompts prompts;
  FakeRolePrompts rolePrompts;
  platform::FakePlatform platform;
  ModerationActions actions{j.channel, j.context, j, j.settings, cloud};
  ModerationEntries entries{actions, pack, prompts, j.settings};
  RoleCommands roles{j.channel, j.settings, platform.shell, prompts, rolePrompts, cloud};
};

}  // namespace zorva
