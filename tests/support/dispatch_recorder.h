/*
 * Stands in for every collaborator the inbound dispatch calls, turning each call into one line of
 * a shared journal so a test can check both what happened and in which order. DispatchFixture puts
 * one recorder into all eight recorder slots of the dispatch context, beside a real room state,
 * user list, panel and event context. A test feeds raw packets through feed() and then reads the
 * journal or the narrower lists.
 */
#pragma once

// A recorder for everything the inbound dispatch hands on: plug-in texts,
// events (with the event context of that moment), room-log lines, server
// lines, menu requests and window calls, all in one journal in call order.

#include <QStringList>

#include "app/inbound_dispatch.h"
#include "automation/event_context.h"
#include "automation/event_raiser.h"
#include "messages/room_log.h"
#include "plugins/plugin_broadcaster.h"
#include "room/connection_panel.h"
#include "room/room_state.h"
#include "room/user_list.h"
#include "support/window_requests_recorder.h"

#include <ostream>

namespace zorva::testing {

class DispatchRecorder : public PluginBroadcaster,
                         public EventRaiser,
                         public RoomLogWriter,
                         public ServerLineSink,
                         public ClientMenuBuilder,
                         public UserMenuCommandHandler,
                         public DispatchSettings,
                         public WindowRequestsRecorder {
 public:
  // The window requests go into the journal; the main window is shown.
  explicit DispatchRecorder(EventContext& event) : WindowRequestsRecorder(&journal), event_(event) { hidden = false; }

  void Broadcast(const QString& message, int number) override {
    // Number 0 gives "plugin " plus the text, and any other number goes in brackets:
    // Broadcast("hi", 3) journals "plugin(3) hi". The texts list keeps only the bare message.
    journal.append(number == 0 ? QStringLiteral("plugin ") + message
                               : QStringLiteral("plugin(%1) ").arg(number) + message);
    texts.append(message);
  }
  void RaiseEvent(const QString& name) override {
    // Reads the shared EventContext at the moment the event is raised, so the entry shows the
    // TARGET, REASON and JoinCount the dispatch had set just before. The entry is built as a
    // string, so later changes to the context leave it as it is.
    QString entry = QStringLiteral("event %1 TARGET=%2 REASON=%3 JoinCount=%4")
                        .arg(name, event_.TARGET, event_.REASON)
                        .arg(event_.JoinCount);
    // The keyword part is added only when KeywordSet is true, so entries for events without a
    // keyword end at JoinCount.
    if (event_.KeywordSet) entry += QStringLiteral(" keyword=") + event_.CurrentKeyword;
    journal.append(entry);
    events.append(name);
  }
  void WriteRoomLog(const QString& dir, const QString& room, const QString& nick, const QString& text) override {
    const QString entry = QStringLiteral("log [%1] %2|%3|%4").arg(dir, room, nick, text);
    journal.append(entry);
    // mid(4) drops the leading "log ", so logLines holds e.g. "[in] Room|nick|hello" while the
    // journal holds the full entry.
    logLines.append(entry.mid(4));
  }
  void HandleServerLine(const QString& line) override { journal.append(QStringLiteral("server ") + line); }
  void buildClientUserMenu(quint32 handle, const QString& nick) override {
    journal.append(QStringLiteral("build menu %1 %2").arg(handle).arg(nick));
  }
  void HandleUserMenuCommand(const QString& nick, int id) override {
    journal.append(QStringLiteral("command %1 %2").arg(nick).arg(id));
  }
  // Derived from rightclickValue by clientMenuRuleFromSetting on each call, so a test changes the
  // stored number and the next call sees the new rule.
  ClientMenuRule clientMenuRule() const override { return clientMenuRuleFromSetting(rightclickValue); }
  bool logRoom() const override { return logRoomValue; }
  QString logDir() const override { return logDirValue; }
  QString profileSiteAddress() const override { return QStringLiteral("https://profile.test"); }
  QString chatSiteAddress() const override { return QStringLiteral("https://chat.test"); }
  QString keywords() const override { return keywordsValue; }

  QStringList journal;
  QStringList texts;
  QStringList events;
  QStringList logLines;
  int rightclickValue = 0;  // the stored `rightclick` number
  bool logRoomValue = false;
  QString logDirValue = QStringLiteral("/logs");
  QString keywordsValue;  // the stored `keywords`

 private:
  // Bound to the fixture's EventContext, which must outlive the recorder; DispatchFixture declares
  // event before rec, so it is built first and destroyed last.
  EventContext& event_;
};

// The dispatch with its state and a recorder in one piece.
struct DispatchFixture {
  RoomState state;
  UserList users;
  ConnectionPanel panel;
  EventContext event;
  DispatchRecorder rec{event};
  // Declared after state, users, panel, event and rec, because members are built in declaration
  // order and the dispatch is handed references to all of them.
  InboundDispatch dispatch{DispatchContext{state, users, panel, event, rec, rec, rec, rec, rec, rec, rec, rec}};

  template <typename Bytes>
  void feed(const Bytes& packet) {
    // Bytes may be any container with data() and size(), such as a std::vector or a QByteArray.
    dispatch.dispatchPacket(packet.data(), packet.size());
  }
  // Empties only the four lists; setting fields such as logRoomValue and keywordsValue keep their
  // values for the next packet.
  void clearRecords() {
    rec.journal.clear();
    rec.texts.clear();
    rec.events.clear();
    rec.logLines.clear();
  }
};

}  // namespace zorva::testing
