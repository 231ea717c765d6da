#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace zorva {

// The client's sign-on state, numbered as the client reports it.
enum class SignOnState { Offline = 0, LoggingIn = 1, Connected = 2 };

// The reported number as a sign-on state; numbers the client does not use give none.
std::optional<SignOnState> signOnStateFromWire(int value);

// The sign-on states' texts, which the connection tab's notices show.
namespace signon {
inline const QString kOffline = QStringLiteral("offline");
inline const QString kLoggingIn = QStringLiteral("logging in");
inline const QString kConnected = QStringLiteral("connected");
}  // namespace signon
// The text of a sign-on state: one of the signon:: texts.
QString signOnStateText(SignOnState state);

// Own status codes.
namespace ownstatus {
inline constexpr int kConnecting = -2;
inline constexpr int kOffline = -1;
inline constexpr int kOnline = 0;
inline constexpr int kAway = 1;
inline constexpr int kBusy = 2;
inline constexpr int kPrivacy = 3;
inline constexpr int kInvisible = 4;
}  // namespace ownstatus

// Who the user is in the Camfrog client and the room the user is in. The
// inbound dispatch writes the client-reported items; everyone else reads them
// directly. The nickname and reason the current event is about, and the join
// count, live in the shared EventContext (TARGET, REASON, JoinCount).
struct RoomState {
  // The last reported sign-on state; none at start.
  std::optional<SignOnState> signOnState;
  // The sign-on state of the report before; a report of Connected after any
  // other state is the signing on.
  SignOnState previousSignOnState = SignOnState::Offline;
  QString ownNickname;
  int ownStatusCode = ownstatus::kOnline;  // -2 .. 4
  QString statusName;                      // "Online", "Away", ... "Offline"
  bool female = false;
  bool camfrogPro = false;
  QString ownRoleLetter;  // "U", "O", "F", "W", or empty for none
  QString roomName;       // empty when in no room
  QString topic;
  QString speaker;  // empty when nobody holds the microphone
  QString menuNickname;
  QString menuContextValue;  // decimal text
  quint32 menuHandle = 0;
  qint32 menuCommand = 0;

  QString genderText() const { return female ? QStringLiteral("Female") : QStringLiteral("Male"); }
  QString camfrogProText() const { return camfrogPro ? QStringLiteral("Yes") : QStringLiteral("No"); }
};

// The role letter of a user's flags: "W" for owner together with operator,
// else "F" for friend, else "O" for operator, else "U".
QString deriveRoleLetter(int flags);

// True when two nicknames name the same user for the own-nickname checks:
// both trimmed, ASCII letters compared without regard to case.
bool sameOwnNickname(const QString& a, const QString& b);

}  // namespace zorva
