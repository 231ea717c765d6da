#pragma once

#include <QString>

namespace zorva {

struct EventContext;
class EventRaiser;
class RoomCommandChannel;
class SettingsStore;
struct BoolSetting;
struct TextSetting;

// The core moderation commands: each builds its server command, says it in the
// room through the channel and raises its event (whether or not the link was
// up). Settings are read anew at each use.
class ModerationActions {
 public:
  enum class BanKind { Nick, Ip, Total };

  ModerationActions(RoomCommandChannel& channel, EventContext& context, EventRaiser& events,
                    const SettingsStore& settings, bool cloud)
      : channel_(channel), context_(context), events_(events), settings_(settings), cloud_(cloud) {}

  void WarnUser(const QString& target, const QString& reason, const QString& label, int visible);
  void KickUser(const QString& target, const QString& reason, const QString& label, int visible);
  void PunishUser(const QString& target, const QString& reason, const QString& label, int visible);
  void BanNick(const QString& target, const QString& label, int visible);
  void BanIp(const QString& target, const QString& label, int visible);
  void BanTotal(const QString& target);

  // A punish followed by a kick when "Kick after punish" is on.
  void punishWithFollowUp(const QString& target, const QString& reason);
  // A ban of the kind followed by a punish and a kick when those follow-ups are on.
  void banWithFollowUps(BanKind kind, const QString& target, const QString& reason);

  bool cloud() const { return cloud_; }
  RoomCommandChannel& channel() { return channel_; }
  const SettingsStore& settings() const { return settings_; }

 private:
  // A string setting trimmed at both ends; empty counts as absent.
  QString trimmedSetting(const TextSetting& s) const;
  bool setting(const BoolSetting& s) const;
  void raise(const QString& event, const QString& target);
  void send(const QString& label, const QString& text, int visible);

  RoomCommandChannel& channel_;
  EventContext& context_;
  EventRaiser& events_;
  const SettingsStore& settings_;
  bool cloud_;
};

}  // namespace zorva
