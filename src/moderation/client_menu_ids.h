#pragma once

namespace zorva {

// The identifiers of the entries the program adds to the client's menu on a
// user. A reason action's identifier is its base plus the reason's position.
namespace clientmenu {
// The range of identifiers the dispatch hands to the client-menu commands.
inline constexpr int kFirstCommand = 40000;
inline constexpr int kLastCommand = 41000;
inline constexpr int kWarnBase = 40000;
inline constexpr int kKickBase = 40100;
inline constexpr int kPunishBase = 40200;
inline constexpr int kBanNickBase = 40300;
inline constexpr int kBanIpBase = 40400;
inline constexpr int kBanTotalBase = 40500;
// Each action offers at most this many reasons, so an identifier never lands
// in the next action's range.
inline constexpr int kMaxReasons = 100;
inline constexpr int kWatchList = 40800;
inline constexpr int kWhoWatching = 40801;
inline constexpr int kDemote = 40802;
inline constexpr int kMakeFriend = 40803;
inline constexpr int kMakeOperator = 40804;
inline constexpr int kMakeOpplus = 40805;
inline constexpr int kMakeOwner = 40806;
inline constexpr int kFirstPlugin = 40900;
inline constexpr int kLastPlugin = 40999;
// The owner request waits this long so that its password dialog opens after
// the client's packet has been handled.
inline constexpr int kOwnerRequestDelayMs = 500;
}  // namespace clientmenu

}  // namespace zorva
