/*
 * Runs user scripts through one script engine, made at first use, whose host routines reach the
 * room channel, the windows, the plug-ins, sound and notifications. Its variables come from the
 * room state and the event context. Every run path first refuses to start while the engine is
 * running, then loads and compiles the file, recording a run entry and any compile error. run()
 * then fills the snapshot variables, applies the time and memory limits from the settings and
 * executes. Lines go both to log_ and to the run record runs_. Event runs clear log_ first, and
 * hotkey runs record only errors.
 */
#include "app/script_host.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <limits>

#include "app/window_requests.h"
#include "automation/event_context.h"
#include "automation/event_names.h"
#include "automation/notification_sink.h"
#include "automation/sound.h"
#include "moderation/room_command_channel.h"
#include "platform/sound_player.h"
#include "plugins/plugin_broadcaster.h"
#include "room/room_state.h"
#include "room/user_list.h"
#include "settings/data_folders.h"
#include "settings/settings_store.h"

namespace zorva {

// "zorva.scripts": script runs that are refused.
Q_LOGGING_CATEGORY(lcScripts, "zorva.scripts", QtWarningMsg)

namespace {

// The fixed lines note() writes at each step of a run.
const QString kCompiling = QStringLiteral("Compiling");
const QString kCompiled = QStringLiteral("Compiled succesfully");
const QString kCompileFailed = QStringLiteral("Compiling failed");
const QString kExecuted = QStringLiteral("Succesfully executed");

QString text(const QVariant& value) { return value.toString(); }

}  // namespace

ScriptHost::ScriptHost(Bindings bindings) : b_(bindings) {}

// The routines and variables are declared once, on the engine made at first use; every later call
// returns that same engine.
scripting::ScriptEngine& ScriptHost::engine() {
  if (!engine_) {
    engine_ = std::make_unique<scripting::ScriptEngine>();
    declare(*engine_);
  }
  return *engine_;
}

void ScriptHost::declare(scripting::ScriptEngine& e) {
  // The room send happens only when the own role letter is F, O or W, but the command pause is
  // requested whatever the role.
  e.addHostRoutine(
      QStringLiteral("procedure SendRoom(text:WideString;visible:boolean);"), [this](const QVariantList& a) {
        const QString role = b_.state.ownRoleLetter;
        if (role == QStringLiteral("F") || role == QStringLiteral("O") || role == QStringLiteral("W")) {
          // The text goes to the room as the script wrote it: the channel encodes it once.
          // The visible flag goes to the channel as its ordinal: only 1 counts as
          // visible there, so Boolean(2) is sent as hidden, like any other value.
          b_.channel.SendToRoom(QStringLiteral("[Script]"), text(a.value(0)), int(a.value(1).toLongLong()));
        }
        b_.channel.CommandPause(RoomCommandChannel::kCommandPauseMs);
        return QVariant();
      });
  e.addHostRoutine(QStringLiteral("procedure SetTarget(s: string);"), [this](const QVariantList& a) {
    b_.windows.showNickname(text(a.value(0)));
    return QVariant();
  });
  e.addHostRoutine(QStringLiteral("procedure ZorvaSettings();"), [this](const QVariantList&) {
    b_.windows.openSettings();
    return QVariant();
  });
  e.addHostRoutine(QStringLiteral("procedure ZorvaActions(v:boolean);"), [this](const QVariantList& a) {
    b_.windows.setActionsBoxShown(a.value(0).toBool());
    return QVariant();
  });
  e.addHostRoutine(QStringLiteral("procedure ZorvaMinimize();"), [this](const QVariantList&) {
    b_.windows.setMainWindowShown(false);
    return QVariant();
  });
  e.addHostRoutine(QStringLiteral("procedure ZorvaRestore();"), [this](const QVariantList&) {
    b_.windows.setMainWindowShown(true);
    return QVariant();
  });
  e.addHostRoutine(QStringLiteral("procedure SendPlugin(s:string;p:integer);"), [this](const QVariantList& a) {
    b_.plugins.Broadcast(text(a.value(0)), a.value(1).toInt());
    return QVariant();
  });
  e.addHostRoutine(QStringLiteral("procedure SetCaption(s:string);"), [this](const QVariantList& a) {
    b_.windows.setMainWindowCaption(text(a.value(0)));
    return QVariant();
  });
  // The cardinal is clamped into 0 to INT_MAX before the pause: 5000000000 becomes 2147483647, and
  // a negative value becomes 0.
  e.addHostRoutine(QStringLiteral("procedure sleep(ms:cardinal);"), [this](const QVariantList& a) {
    b_.channel.CommandPause(int(std::clamp<qlonglong>(a.value(0).toLongLong(), 0, std::numeric_limits<int>::max())));
    return QVariant();
  });
  e.addHostRoutine(QStringLiteral("procedure playsound(s:string);"), [this](const QVariantList& a) {
    PlaySoundFile(b_.sound, text(a.value(0)));
    return QVariant();
  });
  e.addHostRoutine(QStringLiteral("procedure stopsound();"), [this](const QVariantList&) {
    b_.sound.stop();
    return QVariant();
  });
  // The function returns true whether or not the notification is later shown.
  e.addHostRoutine(QStringLiteral("function MakeNotification(title,text,icon:string;timeout:integer):boolean;"),
                   [this](const QVariantList& a) {
                     // Queued whatever the per-event settings say.
                     b_.notifications.QueueNotification(events::kOnScript, text(a.value(0)), text(a.value(1)),
                                                        text(a.value(2)), a.value(3).toInt());
                     return QVariant(true);
                   });

  // Host variables take their values once per run, in run(). Live variables read and write the
  // event context directly, so a script that assigns TARGET changes the context at once.
  e.addHostVariable(QStringLiteral("MyUserName"), QStringLiteral("string"));
  e.addHostVariable(QStringLiteral("MyRoomName"), QStringLiteral("string"));
  e.addHostVariable(QStringLiteral("MyRoomTopic"), QStringLiteral("string"));
  e.addLiveVariable(
      QStringLiteral("TARGET"), QStringLiteral("string"), [this] { return QVariant(b_.context.TARGET); },
      [this](const QVariant& v) { b_.context.TARGET = v.toString(); });
  // Writes are clamped to 0 to 65535: 70000 is stored as 65535, and -3 as 0.
  e.addLiveVariable(
      QStringLiteral("JoinCount"), QStringLiteral("integer"), [this] { return QVariant(b_.context.JoinCount); },
      [this](const QVariant& v) { b_.context.JoinCount = int(std::clamp<qlonglong>(v.toLongLong(), 0, 65535)); });
  e.addLiveVariable(
      QStringLiteral("REASON"), QStringLiteral("widestring"), [this] { return QVariant(b_.context.REASON); },
      [this](const QVariant& v) { b_.context.REASON = v.toString(); });
  e.addHostVariable(QStringLiteral("SPEAKER"), QStringLiteral("string"));
  e.addLiveVariable(
      QStringLiteral("LASTSPEAKER"), QStringLiteral("string"), [this] { return QVariant(b_.context.LASTSPEAKER); },
      [this](const QVariant& v) { b_.context.LASTSPEAKER = v.toString(); });
  e.addHostVariable(QStringLiteral("RoomUsers"), QStringLiteral("TStringList"));
  // The keyword of the current onKeyword event; empty for any other event.
  e.addLiveVariable(
      QStringLiteral("KEYWORD"), QStringLiteral("string"), [this] { return QVariant(b_.context.CurrentKeyword); },
      [this](const QVariant& v) { b_.context.CurrentKeyword = v.toString(); });
}

// Every line goes both to the log and to the record of the current run.
void ScriptHost::note(const QString& line) {
  log_.append(line);
  runs_.append(line);
}

// Without an engine nothing can be running, so only a running engine refuses. The refusal is noted
// and logged under lcScripts.
bool ScriptHost::refuseNestedRun(const QString& scriptFile) {
  if (!engine_ || !engine_->isRunning()) return false;
  note(QStringLiteral("Not run while another script runs: ") + scriptFile);
  qCWarning(lcScripts) << "not run while another script runs:" << scriptFile;
  return true;
}

// An unreadable file gives empty source, which is still compiled; it is decoded with the local
// 8-bit encoding. The run record begins before compiling, so a compile failure is filed under this
// run.
bool ScriptHost::load(const QString& scriptFile, Logging logging) {
  QFile file(scriptFile);
  const QString source = file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
  runs_.begin(scriptFile, QDateTime::currentDateTime());
  // FindFirst lists the program's data folder and the script's own folder.
  engine().setSearchFolders({dataFolder(), QFileInfo(scriptFile).absolutePath()});
  note(kCompiling);
  if (!engine().compile(source)) {
    // With CompileOnly the "failed" note is skipped, but the error message with its line and
    // column is still recorded.
    if (logging == Logging::Full) note(kCompileFailed);
    const scripting::ScriptCompileError& error = engine().compileError();
    runs_.compileFailed(error.message, ScriptPlace{error.line, error.column});
    return false;
  }
  return true;
}

// The user name, room, topic, speaker and user list are copied in before each run, so a script
// sees them as they were at its start.
void ScriptHost::run(Logging logging) {
  scripting::ScriptEngine& e = engine();
  e.setVariable(QStringLiteral("MyUserName"), b_.state.ownNickname);
  e.setVariable(QStringLiteral("MyRoomName"), b_.state.roomName);
  e.setVariable(QStringLiteral("MyRoomTopic"), b_.state.topic);
  e.setVariable(QStringLiteral("SPEAKER"), b_.state.speaker);
  e.setVariable(QStringLiteral("RoomUsers"), b_.users.nicknames());
  const int seconds = b_.settings.read(setting::scripttimeout);
  // Seconds become milliseconds: 30 gives 30000. Zero or a negative value passes 0.
  e.setTimeLimit(seconds > 0 ? seconds * 1000 : 0);
  // The setting's fallback in megabytes must equal the engine's default byte limit shifted right
  // by 20.
  static_assert(setting::scriptmemory.fallback == int(scripting::ScriptEngine::kDefaultMemoryLimit >> 20));
  const int megabytes = b_.settings.read(setting::scriptmemory);
  // The shift is done in 64 bits: 64 megabytes gives 67108864 bytes. Zero or less keeps the engine
  // default.
  e.setMemoryLimit(megabytes > 0 ? int64_t{megabytes} << 20 : scripting::ScriptEngine::kDefaultMemoryLimit);
  const bool ok = e.run();
  // CompileOnly puts only a run error into the run record and leaves log_ alone. Full notes either
  // the success line or the error line.
  if (logging == Logging::CompileOnly) {
    if (!ok) runs_.append(ScriptErrorLine(e.runError()));
    return;
  }
  note(ok ? kExecuted : ScriptErrorLine(e.runError()));
}

// log_ is cleared only after the nested-run check, so a refused event run leaves the previous
// lines plus the refusal.
void ScriptHost::RunEventScript(const QString& scriptFile) {
  if (refuseNestedRun(scriptFile)) return;
  log_.clear();
  if (!load(scriptFile, Logging::Full)) return;
  note(kCompiled);
  run(Logging::Full);
}

// A path that is not a regular file returns with no note. TARGET is set only after a successful
// compile, so a failed compile leaves it unchanged.
void ScriptHost::RunScriptFile(const QString& scriptFile, const QString& target) {
  if (!QFileInfo(scriptFile).isFile() || refuseNestedRun(scriptFile)) return;
  if (!load(scriptFile, Logging::Full)) return;
  b_.context.TARGET = target;
  note(kCompiled);
  run(Logging::Full);
}

// No "Compiled" line is written, so a successful hotkey run leaves only the Compiling line.
void ScriptHost::RunHotkeyScript(const QString& scriptFile) {
  if (refuseNestedRun(scriptFile)) return;
  if (!load(scriptFile, Logging::CompileOnly)) return;
  run(Logging::CompileOnly);
}

}  // namespace zorva
