// Form and control properties on real widgets (offscreen): KeyPreview, ActiveControl,
// TabOrder, a paint box drawn in OnPaint, the standard dialogs answered as a user would, and
// compound assignment to properties.
#include "form_fixture.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace zorva::testing {
namespace {

// With KeyPreview on, the form's OnKeyPress runs before the edit's, and the form can change or
// drop each key. Traced through the handlers: 'a' becomes 'x' at the form and is logged as "edit
// x" before UpCase makes it 'X'. 'b' passes unchanged and becomes 'B'. '1' is set to #0 by the
// form, so the edit never sees it. 'c' becomes 'C'. The edit ends as "XBC".
TEST_F(FormScript, KeyPreviewLetsTheFormSeeAndChangeKeysFirst) {
  onForm([](QWidget* form) {
    // Key clicks go to the focused widget, and the focus only counts once the window is active, so
    // the act waits for activation before it types.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    auto* edit = form->findChild<QLineEdit*>();
    edit->setFocus();
    QTest::keyClicks(edit, "ab1c");
    // The space is logged by the form as "form " plus the space itself, and the button takes it as
    // a click. Its ModalResult of mrOk then ends ShowModal, so no close call is needed here.
    QTest::keyClick(form->findChild<QPushButton*>(), Qt::Key_Space);
  });
  ASSERT_TRUE(run(R"(
var F: TForm; E: TEdit; B: TButton;
procedure FormKey(Sender: TObject; var Key: Char);
begin
  Log('form ' + Key);
  if Key = '1' then Key := #0 else if Key = 'a' then Key := 'x';
end;
procedure EditKey(Sender: TObject; var Key: Char);
begin
  Log('edit ' + Key);
  Key := UpCase(Key);
end;
begin
  F := TForm.Create(nil);
  F.KeyPreview := True;
  F.OnKeyPress := @FormKey;
  E := TEdit.Create(F); E.Parent := F; E.OnKeyPress := @EditKey;
  B := TButton.Create(F); B.Parent := F; B.Top := 40; B.ModalResult := mrOk;
  if F.KeyPreview then Log('preview on');
  F.ShowModal;
  Log(E.Text);
  F.Free;
end.
)")) << runError().toStdString();
  // The form sees every key once (the space on the button too, which the button takes);
  // what it swallows never reaches the edit, what it changes reaches it changed.
  EXPECT_EQ(log, (QStringList{"preview on", "form a", "edit x", "form b", "edit b", "form 1", "form c", "edit c",
                              "form  ", "XBC"}));
}

// Setting C.TabOrder to 0 moves C to the front, giving C=0 A=1 B=2. Setting A.TabOrder to 5 puts A
// last, since the order stops at 2, giving C=0 B=1 A=2. ActiveControl := B makes B focused when
// the form shows.
TEST_F(FormScript, ActiveControlAndTabOrderFollowTheScript) {
  QStringList chain;
  onForm([&chain](QWidget* form) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Tab from the focused control walks the order the script set.
    for (int k = 0; k < 3; ++k) {
      // The edits share their x position, so the y the script gave each one names it. It is read
      // before each Tab, so three presses record the start and the next two stops.
      chain << QString::number(form->focusWidget()->y());  // A at 0, B at 30, C at 60
      QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
    }
    // Closing ends ShowModal. This test does not check the modal result.
    form->close();
  });
  ASSERT_TRUE(run(R"(
var F: TForm; A, B, C: TEdit;
function Place(E: TEdit): string;
begin
  Result := E.Name + '=' + IntToStr(E.TabOrder);
end;
begin
  F := TForm.Create(nil);
  A := TEdit.Create(F); A.Parent := F; A.Name := 'A';
  B := TEdit.Create(F); B.Parent := F; B.Name := 'B'; B.Top := 30;
  C := TEdit.Create(F); C.Parent := F; C.Name := 'C'; C.Top := 60;
  Log(Place(A) + ' ' + Place(B) + ' ' + Place(C));
  C.TabOrder := 0;
  A.TabOrder := 5;
  Log(Place(A) + ' ' + Place(B) + ' ' + Place(C));
  if F.ActiveControl = nil then Log('none active');
  F.ActiveControl := B;
  if F.ActiveControl = B then Log('B active');
  F.ShowModal;
  F.Free;
end.
)")) << runError().toStdString();
  // The second line is the order after both TabOrder changes, as traced at the test's head.
  EXPECT_EQ(log, (QStringList{"A=0 B=1 C=2", "A=2 B=1 C=0", "none active", "B active"}));
  // Tab starts at B, goes on to A, which is last in the order, and then wraps around to C at
  // position 0.
  EXPECT_EQ(chain, (QStringList{"30", "0", "60"}));  // B, A, C
}

// OnPaint draws into the paint box each time Qt paints it. The form is not shown to a user, so the
// widget's grab is what makes it paint.
TEST_F(FormScript, APaintBoxShowsWhatOnPaintDraws) {
  QImage painted;
  onForm([&painted](QWidget* form) {
    QWidget* box = nullptr;
    for (QWidget* w : form->findChildren<QWidget*>())
      if (w->size() == QSize(40, 30)) box = w;
    ASSERT_NE(box, nullptr);
    // grab renders the widget, which runs the script's OnPaint. That is how Count becomes non-zero
    // before the script checks it after ShowModal.
    painted = box->grab().toImage();
    form->close();
  });
  ASSERT_TRUE(run(R"(
var F: TForm; P: TPaintBox; Count: Integer;
procedure Paint(Sender: TObject);
begin
  Inc(Count);
  P.Canvas.Brush.Color := clRed;
  P.Canvas.FillRect(Rect(0, 0, 20, 10));
  P.Canvas.Pen.Color := clBlue;
  P.Canvas.MoveTo(0, 20);
  P.Canvas.LineTo(40, 20);
end;
begin
  F := TForm.Create(nil);
  P := TPaintBox.Create(F); P.Parent := F; P.SetBounds(0, 0, 40, 30); P.OnPaint := @Paint;
  F.ShowModal;
  if Count > 0 then Log('painted');
  F.Free;
end.
)")) << runError().toStdString();
  EXPECT_EQ(log, QStringList{"painted"});
  ASSERT_FALSE(painted.isNull());
  // FillRect(Rect(0, 0, 20, 10)) covers x from 0 to 19 and y from 0 to 9, so (5,5) and (19,9) are
  // red.
  EXPECT_EQ(painted.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(painted.pixelColor(19, 9), QColor(Qt::red));
  EXPECT_NE(painted.pixelColor(20, 5), QColor(Qt::red));  // the right edge is left out
  // The line from (0,20) to (40,20) is drawn along row 20, so (30,20) is blue and (30,25), five
  // rows below it, is not.
  EXPECT_EQ(painted.pixelColor(30, 20), QColor(Qt::blue));
  EXPECT_NE(painted.pixelColor(30, 25), QColor(Qt::blue));
}

// The set of buttons is put straight into the script through %1. The expected results pair Yes
// with 6, Cancel with 2, Ok with 1 and Retry with 4. An empty set [] still gives a box with an OK
// button, which returns 1.
TEST_F(FormScript, MessageDlgReturnsTheButtonPressed) {
  struct Case {
    QMessageBox::StandardButton press;
    const char* buttons;
    const char* result;
  };
  for (const Case& c : {Case{QMessageBox::Yes, "mbYesNoCancel", "6"}, Case{QMessageBox::Cancel, "mbYesNoCancel", "2"},
                        Case{QMessageBox::Ok, "[mbOK]", "1"}, Case{QMessageBox::Retry, "mbAbortRetryIgnore", "4"},
                        Case{QMessageBox::Ok, "[]", "1"}}) {
    log.clear();
    QStringList seen;
    QTimer poll;
    // The poll stops itself on the first message box it finds, so each box is answered only once.
    // The box's text and button count are recorded, but only the text is checked.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        poll.stop();
        seen << box->text() << QString::number(box->buttons().size());
        // Clicking a standard button closes the box, and MessageDlg returns the script value that
        // belongs to that button.
        box->button(c.press)->click();
      }
    });
    poll.start(5);
    ASSERT_TRUE(run(QString("begin Log(IntToStr(MessageDlg('Ban bob?', mtConfirmation, %1, 0))); end.").arg(c.buttons)))
        << runError().toStdString();
    EXPECT_EQ(log, QStringList{c.result}) << c.buttons;
    EXPECT_EQ(seen.value(0), "Ban bob?");
  }
}

// InputBox and then InputQuery each open a modal input dialog. The poll keeps running so that it
// answers both. Accepted, both return "typed", and InputQuery also gives True and overwrites T.
// Rejected, InputBox returns its default and InputQuery returns False and leaves T as 'old'.
TEST_F(FormScript, InputBoxAndInputQueryGiveWhatTheUserTyped) {
  struct Case {
    bool accept;
    const char* expected;
  };
  for (const Case& c : {Case{true, "typed|True typed"}, Case{false, "default|False old"}}) {
    log.clear();
    QStringList prompts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
        // The prompt is recorded before the text is replaced, so the bracketed part shows the
        // value each dialog opened with: InputBox's default, and the current value of InputQuery's
        // variable.
        prompts << dialog->windowTitle() + ": " + dialog->labelText() + " [" + dialog->textValue() + "]";
        // The text is replaced in the reject case too. So the rejected run shows that typed text
        // is thrown away when the dialog is cancelled.
        dialog->setTextValue("typed");
        if (c.accept)
          dialog->accept();
        else
          dialog->reject();
      }
    });
    poll.start(5);
    ASSERT_TRUE(run(R"(
var S, T: string; Ok: Boolean;
begin
  S := InputBox('Kick', 'Nickname:', 'default');
  T := 'old';
  Ok := InputQuery('Ban', 'Reason:', T);
  Log(S + '|' + BoolToStr(Ok, True) + ' ' + T);
end.
)")) << runError().toStdString();
    EXPECT_EQ(log, QStringList{c.expected});
    EXPECT_EQ(prompts, (QStringList{"Kick: Nickname: [default]", "Ban: Reason: [old]"}));
  }
}

// No form is shown here, so no onForm act is set. Width goes from 200 to 210 with +=. Height is
// doubled through a plain read and write, from 100 to 200. Caption goes from 'a' to 'ab' with +=
// on a string property.
TEST_F(FormScript, CompoundAssignmentChangesAProperty) {
  ASSERT_TRUE(run(R"(
var F: TForm;
begin
  F := TForm.Create(nil);
  F.Width := 200;
  F.Width += 10;
  F.Height := 100;
  F.Height := F.Height * 2;
  F.Caption := 'a';
  F.Caption += 'b';
  Log(IntToStr(F.Width) + ' ' + IntToStr(F.Height) + ' ' + F.Caption);
  F.Free;
end.
)")) << runError().toStdString();
  EXPECT_EQ(log, QStringList{"210 200 ab"});
}

}  // namespace
}  // namespace zorva::testing
