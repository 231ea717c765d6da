// Script forms on real widgets (offscreen): a modal form driven like a user would, how
// ShowModal ends, errors raised in handlers, the time limit and the program closing while
// a form waits, and windows a script leaks.
#include "form_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace zorva::testing {
namespace {

// Looks for an exact match on the caption, so a caption with an '&' accelerator has to be given
// with the '&'. The first match wins. When nothing matches it records a non-fatal failure and
// returns null.
QPushButton* buttonNamed(QWidget* form, const QString& text) {
  for (QPushButton* b : form->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

// The form of the room operator's typical script: an edit, a list and a button whose click
// sends a command made of both.
const char* const kKickForm = R"(
var F: TForm; E: TEdit; L: TListBox; B: TButton; r: Integer;

procedure KickClick(Sender: TObject);
begin
  SendRoom('/kick ' + L.Items[L.ItemIndex] + ' ' + E.Text, True);
  Log((Sender as TButton).Caption);
  F.ModalResult := mrOk;
end;

begin
  F := TForm.Create(nil);
  F.Caption := 'Kick';
  F.Position := poScreenCenter;
  E := TEdit.Create(F);
  E.Parent := F;
  E.SetBounds(8, 8, 200, 24);
  L := TListBox.Create(F);
  L.Parent := F;
  L.SetBounds(8, 40, 200, 100);
  L.Items.Add('alice');
  L.Items.Add('bob');
  B := TButton.Create(F);
  B.Parent := F;
  B.Caption := 'Kick';
  B.SetBounds(8, 150, 75, 25);
  B.OnClick := @KickClick;
  r := F.ShowModal;
  Log('result ' + IntToStr(r));
  F.Free;
end.
)";

// The act types "flooding", picks the second item, "bob", and clicks Kick. The handler then sends
// "/kick " + "bob" + " " + "flooding", logs the sender's caption and sets mrOk, so ShowModal
// returns 1.
TEST_F(FormScript, AUserTypesPicksAndClicksAndTheHandlerSendsTheCommand) {
  onForm([](QWidget* form) {
    EXPECT_EQ(form->windowTitle(), "Kick");
    auto* edit = form->findChild<QLineEdit*>();
    auto* list = form->findChild<QListWidget*>();
    ASSERT_TRUE(edit && list);
    ASSERT_EQ(list->count(), 2);
    QTest::keyClicks(edit, "flooding");
    // The click is made at the centre of item 1's rectangle, in the viewport's coordinates. That
    // selects the item, so L.ItemIndex is 1 when the handler reads it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::mouseClick(buttonNamed(form, "Kick"), Qt::LeftButton);
  });
  ASSERT_TRUE(run(kKickForm)) << runError().toStdString();
  EXPECT_EQ(sent, QStringList{"/kick bob flooding"});
  EXPECT_EQ(log, (QStringList{"Kick", "result 1"}));
}

// Each case puts its setup lines in place of %1 in the script, just before ShowModal. Its act then
// runs on the shown form, and the log, joined with '|', must equal result.
struct EndCase {
  const char* name;
  const char* setup;  // script lines that give the buttons their roles
  std::function<void(QWidget*)> act;
  const char* result;
};

TEST_F(FormScript, ShowModalEndsWithTheResultOfWhatClosedIt) {
  const char* const script = R"(
var F: TForm; E: TEdit; Ok, No: TButton;
procedure Closed(Sender: TObject; var Action: TCloseAction);
begin
  Log('OnClose');
end;
procedure CloseIt(Sender: TObject);
begin
  F.Close;
end;
begin
  F := TForm.Create(nil);
  F.OnClose := @Closed;
  E := TEdit.Create(F); E.Parent := F;
  Ok := TButton.Create(F); Ok.Parent := F; Ok.Caption := 'OK'; Ok.Top := 40;
  No := TButton.Create(F); No.Parent := F; No.Caption := 'No'; No.Top := 80;
  %1
  Log(IntToStr(F.ShowModal));
  F.Free;
end.
)";
  // Traced by the expected results: a button with mrOk gives 1. Enter with the edit focused
  // presses the default button, which has mrYes and gives 6. Escape presses the cancel button,
  // with mrNo, giving 7. Closing the window and F.Close in a handler both run OnClose and give 2.
  // OnClose is logged only in these last two cases.
  const EndCase cases[] = {
      {"a button's ModalResult", "Ok.ModalResult := mrOk;",
       [](QWidget* f) { QTest::mouseClick(buttonNamed(f, "OK"), Qt::LeftButton); }, "1"},
      {"Enter with a default button", "Ok.ModalResult := mrYes; Ok.Default := True; E.SetFocus;",
       [](QWidget* f) { QTest::keyClick(f->findChild<QLineEdit*>(), Qt::Key_Return); }, "6"},
      {"Escape with a cancel button", "No.ModalResult := mrNo; No.Cancel := True;",
       [](QWidget* f) { QTest::keyClick(f, Qt::Key_Escape); }, "7"},
      {"the close box", "Ok.ModalResult := mrOk;", [](QWidget* f) { f->close(); }, "OnClose|2"},
      {"Close in a handler", "No.OnClick := @CloseIt;",
       [](QWidget* f) { QTest::mouseClick(buttonNamed(f, "No"), Qt::LeftButton); }, "OnClose|2"},
  };
  // Each case clears the log, arms a new act and compiles the script again. onForms drops the
  // poll's earlier connection, so an act left from a previous case cannot fire.
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    onForm(c.act);
    ASSERT_TRUE(run(QString(script).arg(c.setup))) << runError().toStdString();
    EXPECT_EQ(log.join('|'), c.result);
  }
}

// The first close comes while ModalResult is still mrNone (0), so OnClose sets caNone, logs
// "OnClose 0" and the form stays. Done then sets mrAbort, and ShowModal returns 3 without another
// OnClose line in the log.
TEST_F(FormScript, OnCloseCanKeepTheFormOpenAndAHandlerCanEndIt) {
  onForm([](QWidget* form) {
    form->close();  // refused by OnClose
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(buttonNamed(form, "Done"), Qt::LeftButton);
  });
  ASSERT_TRUE(run(R"(
var F: TForm; B: TButton;
procedure Closing(Sender: TObject; var Action: TCloseAction);
begin
  if F.ModalResult = mrNone then Action := caNone;
  Log('OnClose ' + IntToStr(F.ModalResult));
end;
procedure Done(Sender: TObject);
begin
  F.ModalResult := mrAbort;
end;
begin
  F := TForm.Create(nil);
  F.OnClose := @Closing;
  B := TButton.Create(F); B.Parent := F; B.Caption := 'Done'; B.OnClick := @Done;
  Log(IntToStr(F.ShowModal));
  F.Free;
end.
)")) << runError().toStdString();
  EXPECT_EQ(log, (QStringList{"OnClose 0", "3"}));
}

// Each test puts the statement that leads to Boom in place of %1. 'never' must not appear in the
// log, which shows that the raise left the handler.
const char* const kFailingHandler = R"(
var F: TForm; B: TButton;
procedure Boom(Sender: TObject);
begin
  Log('before');
  raise Exception.Create('boom');
  Log('never');
end;
begin
  F := TForm.Create(nil);
  B := TButton.Create(F); B.Parent := F; B.Caption := 'Go'; B.OnClick := @Boom;
  %1
end.
)";

// The handler's exception is raised inside the modal loop. It ends ShowModal and becomes the run's
// error, so "after ShowModal" is never logged.
TEST_F(FormScript, AnErrorInAHandlerEndsTheModalLoopAndIsTheScriptsError) {
  onForm([](QWidget* form) { QTest::mouseClick(buttonNamed(form, "Go"), Qt::LeftButton); });
  EXPECT_FALSE(run(QString(kFailingHandler).arg("F.ShowModal; Log('after ShowModal');")));
  EXPECT_EQ(runError(), "Exception: boom");
  EXPECT_EQ(engine.runError().proc, 1) << "the position is the handler's";
  EXPECT_EQ(log, QStringList{"before"});
}

// When the script's except block runs, the form is no longer visible, so the modal loop ended
// before the exception reached the script. B.Click then runs Boom a second time and logs "before"
// again.
TEST_F(FormScript, TheScriptCatchesAHandlersErrorAroundShowModal) {
  onForm([](QWidget* form) { QTest::mouseClick(buttonNamed(form, "Go"), Qt::LeftButton); });
  EXPECT_FALSE(run(QString(kFailingHandler).arg(R"(
  try
    F.ShowModal;
  except
    on E: Exception do Log('caught ' + E.Message + ', shown ' + BoolToStr(F.Visible, True));
  end;
  B.Click;)")));
  // Click runs the handler again; uncaught this time, its error ends the run.
  EXPECT_EQ(runError(), "Exception: boom");
  EXPECT_EQ(log, (QStringList{"before", "caught boom, shown False", "before"}));
}

// No form is shown here: Click called from the script runs the handler directly, and its exception
// ends the run the same way.
TEST_F(FormScript, ClickFromTheScriptRaisesTheHandlersError) {
  EXPECT_FALSE(run(QString(kFailingHandler).arg("B.Click;")));
  EXPECT_EQ(runError(), "Exception: boom");
  EXPECT_EQ(log, QStringList{"before"});
}

// At 100 ms the time limit stops a ShowModal that nobody answers. The try/except in the script
// does not catch the stop, so "caught" is never logged, and the form is hidden afterwards.
TEST_F(FormScript, TheTimeLimitStopsAFormNobodyAnswers) {
  engine.setTimeLimit(100);
  EXPECT_FALSE(run(R"(
var F: TForm;
begin
  F := TForm.Create(nil);
  try
    F.ShowModal;
  except
    Log('caught');
  end;
end.
)"));
  EXPECT_EQ(runError(), "Script stopped: time limit exceeded");
  EXPECT_TRUE(log.isEmpty());
  EXPECT_EQ(shownForm(), nullptr);
}

TEST_F(FormScript, AStopRequestEndsAMessageBox) {
  // The single-shot fires inside ShowMessage's modal loop. requestStop ends the run with the same
  // text as the time limit, and no modal box is left open.
  QTimer::singleShot(20, [this] { engine.requestStop(); });
  EXPECT_FALSE(run("begin ShowMessage('waiting'); Log('after'); end."));
  EXPECT_EQ(runError(), "Script stopped: time limit exceeded");
  EXPECT_TRUE(log.isEmpty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Exiting the application's event loop while the form waits ends the run with its own error.
// Neither the except block nor "went on" runs, even though the form's owner is Application.
TEST_F(FormScript, TheProgramClosingWhileAFormWaitsEndsTheScript) {
  onForm([](QWidget*) { QCoreApplication::exit(0); });
  EXPECT_FALSE(run(R"(
var F: TForm;
begin
  F := TForm.Create(Application);
  try
    F.ShowModal;
  except
    Log('caught');
  end;
  Log('went on');
end.
)"));
  EXPECT_EQ(runError(), "Script stopped: the program is closing");
  EXPECT_TRUE(log.isEmpty());
  // The test program goes on: let its event loops run again.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  // exec is entered again after the exit above, and it returns when the zero-delay timer queued
  // just before it fires.
  QApplication::exec();
}

TEST_F(FormScript, AProcessMessagesLoopEndsWhenTheProgramCloses) {
  // After 30 ms the loop exits, while the script is spinning in ProcessMessages with a visible
  // form. The run stops with the closing error, not with the loop running on.
  QTimer::singleShot(30, [] { QCoreApplication::exit(0); });
  EXPECT_FALSE(run(R"(
var F: TForm;
begin
  F := TForm.Create(nil);
  F.Show;
  while F.Visible do Application.ProcessMessages;
end.
)"));
  EXPECT_EQ(runError(), "Script stopped: the program is closing");
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QApplication::exec();
}

// Four script windows are left behind: F with no owner, a button with no owner that sits on F, G
// owned by Application, and a form that is never shown. The run ending deletes them, and TearDown
// counts what is left.
TEST_F(FormScript, WindowsAScriptLeaksAreDeletedWhenTheRunEnds) {
  EXPECT_TRUE(run(R"(
var F, G: TForm; B: TButton;
begin
  F := TForm.Create(nil);
  F.Caption := 'left open';
  B := TButton.Create(nil);
  B.Parent := F;
  F.Show;
  G := TForm.Create(Application);
  G.Show;
  Application.ProcessMessages;
  Log(BoolToStr(F.Visible, True) + ' ' + BoolToStr(G.Visible, True));
  with TForm.Create(nil) do Caption := 'never shown';
end.
)")) << runError().toStdString();
  EXPECT_EQ(log, QStringList{"True True"});
  // TearDown checks that no script window is left.
}

TEST_F(FormScript, MessageBoxReturnsTheButtonPressed) {
  struct Case {
    QMessageBox::StandardButton press;
    const char* result;
  };
  for (const Case& c : {Case{QMessageBox::Yes, "6"}, Case{QMessageBox::No, "7"}, Case{QMessageBox::Cancel, "2"}}) {
    log.clear();
    QTimer poll;
    // Each case checks the text and caption the script passed. The expected results are Yes 6, No
    // 7 and Cancel 2 from MB_YESNOCANCEL.
    QObject::connect(&poll, &QTimer::timeout, [&poll, &c] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        EXPECT_EQ(box->text(), "Ban bob?");
        EXPECT_EQ(box->windowTitle(), "Zorva");
        poll.stop();
        box->button(c.press)->click();
      }
    });
    poll.start(5);
    const QString script = QString("begin Log(IntToStr(Application.MessageBox('Ban bob?', 'Zorva', ") +
                           "MB_YESNOCANCEL or MB_ICONQUESTION))); end.";
    // Each case runs the same script. Only the button pressed changes.
    ASSERT_TRUE(run(script))
        << runError().toStdString();
    EXPECT_EQ(log, QStringList{c.result});
  }
}

TEST_F(FormScript, TheExampleKickWindowAsksForAUserThenKicksThePickedOne) {
  // The example script reads the room's users through the host variable RoomUsers, which gives its
  // list the two items "alice" and "bob".
  engine.addHostVariable("RoomUsers", "TStringList");
  engine.setVariable("RoomUsers", QStringList{"alice", "bob"});
  // ZORVA_SCRIPT_EXAMPLES is a compile-time path to the example scripts. If the file cannot be
  // opened, the test stops before anything runs.
  QFile file(QStringLiteral(ZORVA_SCRIPT_EXAMPLES) + "/kick_form.zvs");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString shown;
  onForm([&shown](QWidget* form) {
    EXPECT_EQ(form->windowTitle(), "Kick a user");
    // Kick with nobody picked: a message (answered here), and the window stays.
    QTimer::singleShot(20, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_TRUE(box);
      shown = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(buttonNamed(form, "&Kick"), Qt::LeftButton);
    // Pressing Kick with nobody picked showed a message but did not close the form.
    EXPECT_TRUE(form->isVisible());
    auto* list = form->findChild<QListWidget*>();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // Enter in the edit ends the form through the example's own handling. The act types no reason,
    // so the text after "bob" in the command comes from the example script.
    QTest::keyClick(form->findChild<QLineEdit*>(), Qt::Key_Return);
  });
  ASSERT_TRUE(run(QString::fromUtf8(file.readAll()))) << runError().toStdString();
  EXPECT_EQ(shown, "Pick a user first.");
  EXPECT_EQ(sent, QStringList{"/kick bob flooding"});
}

}  // namespace
}  // namespace zorva::testing
