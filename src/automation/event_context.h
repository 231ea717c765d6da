#pragma once

#include <QString>

namespace zorva {

// What the current event is about. Raisers fill it before they raise their
// event; notifications and scripts read it, and scripts may change it. It
// also keeps the last instant-blocked speaker, which scripts share the same way.
struct EventContext {
  QString TARGET;          // the nickname concerned
  QString REASON;          // the reason of the last warn, kick or punish
  int JoinCount = 0;       // users in the join batch of the current onJoin, 0 for other events
  QString CurrentKeyword;  // the keyword of an onKeyword event
  bool KeywordSet = false;
  // The speaker whose microphone the instant BlockMic hotkey blocked last, for
  // the whole run: the unblock hotkey and "[speaker-last]" read it, scripts
  // read and change it as LASTSPEAKER.
  QString LASTSPEAKER;
};

}  // namespace zorva
