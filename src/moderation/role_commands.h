#pragma once

#include <QString>

namespace zorva {

class Prompts;
class RolePrompts;
class RoomCommandChannel;
class SettingsStore;

namespace platform {
class Shell;
}

// The role and lookup commands on a user: role changes, the owner command,
// the ignore list, the server lookups and the user's pages on the Camfrog web
// sites. Every command is said with the sender label and the visible flag
// clear; none raises an event.
class RoleCommands {
 public:
  enum class Role { Regular, Friend, Operator, Opplus, Owner };
  enum class Lookup {
    WatchList,
    WhoWatching,
    InOplist,
    InBanlist,
    InPunishlist,
    IsBanned,
    IgnoreAdd,
    IgnoreRemove,
    IpUser
  };
  enum class WebPage { Profile, Gift, Abuse };
  // Single: one command for the whole trimmed text whatever the bulk mode.
  // Unpaced: one command per target back to back in bulk mode, else one for
  // the whole trimmed text.
  enum class Targets { Single, Unpaced };

  static inline const QString kOneNameError = QStringLiteral("This function works only with one nickname at a time!");

  RoleCommands(RoomCommandChannel& channel, const SettingsStore& settings, platform::Shell& shell, Prompts& prompts,
               RolePrompts& rolePrompts, bool cloud)
      : channel_(channel),
        settings_(settings),
        shell_(shell),
        prompts_(prompts),
        rolePrompts_(rolePrompts),
        cloud_(cloud) {}

  // Changes the role of the targets. The owner role first asks for the owner
  // password and sends nothing when it is cancelled.
  void setRole(Role role, const QString& boxText, Targets rule);
  void lookup(Lookup what, const QString& boxText, Targets rule);

  // Opens the page when the text names exactly one user; otherwise the error
  // box (with the error beep) and nothing opened.
  void openCheckedPage(WebPage page, const QString& boxText);
  // Opens the page for the whole trimmed text, without the one-name check.
  void openPage(WebPage page, const QString& text);

  // The server command of a role (not the owner role) or a lookup on a target.
  static QString roleCommand(Role role, const QString& target);
  static QString lookupCommand(Lookup what, const QString& target);
  // The page's address with the nickname percent-encoded.
  QString pageAddress(WebPage page, const QString& nickname) const;

  // "/addowner " + target + " " + the password, for each target; the password
  // is asked once.
  void makeOwner(const QStringList& targets);

  bool cloud() const { return cloud_; }
  RoomCommandChannel& channel() { return channel_; }

 private:
  QStringList targets(const QString& boxText, Targets rule) const;
  void send(const QString& text);

  RoomCommandChannel& channel_;
  const SettingsStore& settings_;
  platform::Shell& shell_;
  Prompts& prompts_;
  RolePrompts& rolePrompts_;
  bool cloud_;
};

}  // namespace zorva
