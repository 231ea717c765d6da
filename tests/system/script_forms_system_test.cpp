// Script forms in the real program: a script handed over with "-runscript:" builds a form
// whose button sends a room text through the simulated client, and a termination signal
// while a script form waits ends the script and the program cleanly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>

#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "support/program_session.h"

namespace zorva {
namespace {

using testing::waitFor;
using testing::writeFile;
using testing::readAll;

// The form shows, its OnShow handler says it waits, and a click on its button (from the
// script here, as a user would do) sends the text and closes it with OK. It refuses to be
// closed otherwise, but not when the program quits.
const char* const kFormScript = R"(
var F: TForm; B: TButton;
procedure Shown(Sender: TObject);
begin
  SendRoom('form is up', True);
  %1
end;
procedure Send(Sender: TObject);
begin
  SendRoom('sent from the form', True);
end;
procedure Closing(Sender: TObject; var Action: TCloseAction);
begin
  Action := caNone;  // stays open: only its button ends it
end;
begin
  F := TForm.Create(Application);
  F.Caption := 'Script form';
  F.OnShow := @Shown;
  F.OnClose := @Closing;
  B := TButton.Create(F); B.Parent := F; B.ModalResult := mrOk; B.OnClick := @Send;
  if F.ShowModal = mrOk then SendRoom('closed with OK', True);
end.
)";

class ScriptFormsSystem : public testing::ProgramSession {
 protected:
  void SetUp() override {
    RegistryStore(RegistryStore::settingsKey())
        .writeInteger(QStringLiteral("Settings"), QStringLiteral("scripttimeout"), 300);
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));
    const QString scenario = documentsFolder() + QStringLiteral("/form_room.txt");
    record_ = documentsFolder() + QStringLiteral("/sent.jsonl");
    QFile::remove(record_);
    writeFile(scenario, "own 2 1 Host\nenter Form Room\nusers Host:8 bob\n");
    start(sim_, QStringLiteral(CAMFROG_SIM_PROGRAM),
          {QStringLiteral("--scenario"), scenario, QStringLiteral("--record"), record_});
    ASSERT_TRUE(waitFor(
        [] {
          return RegistryStore(RegistryStore::camfrogKey()).valueExists(QString(), QStringLiteral("CurrentCommPort"));
        },
        10000));
    RegistryStore record(RegistryStore::programRecordKey());
    record.deleteKey(QStringLiteral("Zorva"), QStringLiteral("started"));
    start(zorva_, QStringLiteral(ZORVA_PROGRAM), {});
    // Up (and taking hand-overs) once it has written its program record.
    ASSERT_TRUE(waitFor([&] { return record.valueExists(QStringLiteral("Zorva"), QStringLiteral("started")); }, 20000));
    // In the room with the operator role once a plain script's text gets through.
    const QString ready = documentsFolder() + QStringLiteral("/ready.zvs");
    writeFile(ready, "begin SendRoom('ready', True); end.");
    ASSERT_TRUE(runUntilSent(ready, QStringLiteral("ready"))) << readAll(record_).toStdString();
  }
  // Hands the script to the running program, again and again, until the record holds `text`.
  bool runUntilSent(const QString& script, const QString& text) {
    return waitFor(
        [&] {
          if (readAll(record_).contains(text)) return true;
          run(QStringLiteral(ZORVA_PROGRAM), {QStringLiteral("-runscript:") + script});
          return waitFor([&] { return readAll(record_).contains(text); }, 1500);
        },
        30000, 10);
  }

  void runOnce(const QString& script) { run(QStringLiteral(ZORVA_PROGRAM), {QStringLiteral("-runscript:") + script}); }

  QProcess sim_, zorva_, handover_;
  QString record_;
};

TEST_F(ScriptFormsSystem, AFormsButtonSendsARoomTextThroughTheProgram) {
  const QString script = documentsFolder() + QStringLiteral("/click.zvs");
  writeFile(script, QString(kFormScript).arg("B.Click;").toUtf8());
  runOnce(script);
  ASSERT_TRUE(waitFor([&] { return readAll(record_).contains(QStringLiteral("closed with OK")); }, 15000))
      << readAll(record_).toStdString();
  const QString sent = readAll(record_);
  EXPECT_TRUE(sent.contains(QStringLiteral("\"label\":\"[Script]\",\"text\":\"sent from the form\"")))
      << sent.toStdString();
  EXPECT_EQ(zorva_.state(), QProcess::Running);
}

TEST_F(ScriptFormsSystem, ATerminationSignalWhileAFormWaitsEndsTheProgramCleanly) {
  const QString script = documentsFolder() + QStringLiteral("/wait.zvs");
  writeFile(script, QString(kFormScript).arg("").toUtf8());
  // The second start waits while the running program runs the script it handed over.
  start(handover_, QStringLiteral(ZORVA_PROGRAM), {QStringLiteral("-runscript:") + script});
  ASSERT_TRUE(waitFor([&] { return readAll(record_).contains(QStringLiteral("form is up")); }, 15000))
      << readAll(record_).toStdString();
  ::kill(static_cast<pid_t>(zorva_.processId()), SIGTERM);
  ASSERT_TRUE(zorva_.waitForFinished(15000));
  EXPECT_EQ(zorva_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(zorva_.exitCode(), 0);
  EXPECT_FALSE(readAll(record_).contains(QStringLiteral("closed with OK")));
  EXPECT_TRUE(handover_.waitForFinished(10000));
}

}  // namespace
}  // namespace zorva
