// The standard controls as scripts use them: what the script sets shows in the widget and
// reads back, events fire for the script's own changes and for the user's.
#include "form_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace zorva::testing {
namespace {

// The script sets each control through its properties and logs what the events report. The log
// order shows that assigning a value fires OnChange or OnClick just as a user's change would.
TEST_F(FormScript, ControlsShowWhatTheScriptSetsAndFireTheirEvents) {
  // run returns false when the script raises an exception, and runError then holds the exception
  // class and message, printed here to explain the failure.
  ASSERT_TRUE(run(R"(
var F: TForm; E: TEdit; M: TMemo; C: TComboBox; K: TCheckBox; R1, R2: TRadioButton;
    S: TScrollBar; G: TGroupBox; L: TLabel; P: TButton;
procedure Changed(Sender: TObject);
begin
  Log(Sender.ClassName + ' changed');
end;
procedure Clicked(Sender: TObject);
begin
  Log(TControl(Sender).Caption + ' clicked');
end;
begin
  F := TForm.Create(nil);
  G := TGroupBox.Create(F); G.Parent := F; G.Caption := 'Options'; G.Align := alTop; G.Height := 80;
  E := TEdit.Create(F); E.Parent := F; E.OnChange := @Changed;
  E.Text := 'abc';
  M := TMemo.Create(F); M.Parent := F; M.Align := alClient;
  M.Lines.Add('one'); M.Lines.Add('two');
  Log(M.Text);
  M.Text := 'x' + #10 + 'y' + #10 + 'z';
  Log(IntToStr(M.Lines.Count) + ' ' + M.Lines[2]);
  C := TComboBox.Create(F); C.Parent := F; C.Style := csDropDownList;
  C.Items.CommaText := 'red,green,blue';
  C.ItemIndex := 1;
  Log(C.Text + ' ' + IntToStr(C.ItemIndex));
  K := TCheckBox.Create(F); K.Parent := G; K.Caption := 'Sound'; K.OnClick := @Clicked;
  K.Checked := True;
  R1 := TRadioButton.Create(F); R1.Parent := G; R1.Caption := 'A'; R1.OnClick := @Clicked;
  R2 := TRadioButton.Create(F); R2.Parent := G; R2.Caption := 'B'; R2.OnClick := @Clicked;
  R1.Checked := True;
  R2.Checked := True;
  Log(BoolToStr(R1.Checked, True) + ' ' + BoolToStr(R2.Checked, True));
  S := TScrollBar.Create(F); S.Parent := F; S.Max := 10; S.OnChange := @Changed;
  S.Position := 7;
  Log(IntToStr(S.Position));
  L := TLabel.Create(F); L.Parent := G; L.Caption := 'Name:';
  P := TButton.Create(F); P.Parent := F; P.Caption := 'Press'; P.OnClick := @Clicked; P.Enabled := False;
  P.Click;
  Log(TControl(K.Parent).Caption + ' ' + IntToStr(G.Width) + 'x' + IntToStr(G.Height) + ' of ' + IntToStr(F.ClientWidth));
  F.Free;
end.
)")) << runError().toStdString();
  // M.Text joins lines with a newline and adds no trailing one, while text assigned with #10
  // splits into three lines. Checking R2 unchecks R1 because both sit in G. G spans the form's
  // client width through alTop and keeps its height of 80.
  EXPECT_EQ(log, (QStringList{"TEdit changed", "one\ntwo", "3 z", "green 1", "Sound clicked", "A clicked", "B clicked",
                              "False True", "TScrollBar changed", "7", "Options 304x80 of 304"}))
      << "a disabled button's Click does nothing, as a click of the user does nothing";
}

// Position 11 exceeds Max 10, so the assignment raises and the script stops; runError puts the
// exception class before the colon.
TEST_F(FormScript, AScrollBarRefusesAPositionOutsideItsRange) {
  EXPECT_FALSE(run("var S: TScrollBar; begin S := TScrollBar.Create(nil); S.Max := 10; S.Position := 11; end."));
  EXPECT_EQ(runError(), "EInvalidOperation: Scroll bar property out of range");
}

// With one item the only valid index is 0, and the message names the refused index.
TEST_F(FormScript, AListBoxRefusesAnIndexPastItsItems) {
  EXPECT_FALSE(run("var L: TListBox; begin L := TListBox.Create(nil); L.Items.Add('a'); L.ItemIndex := 1; end."));
  EXPECT_EQ(runError(), "EStringListError: List index out of bounds (1)");
}

TEST_F(FormScript, WhatTheUserTypesReachesTheScriptsHandlers) {
  // The lambda works on the shown form from outside the script. Its last click hits the button
  // whose ModalResult is mrOk, which lets ShowModal return and the script go on to log the
  // results.
  onForm([](QWidget* form) {
    auto edits = form->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    // Focus moves only within the active window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    edits[0]->setFocus();
    // The OnKeyPress handler upper-cases each key and replaces # with #0, which drops it, so the
    // edit ends up holding ABC.
    QTest::keyClicks(edits[0], "ab#c");
    // Moving focus from the first edit to the second, and then on to the memo, gives an enter and
    // an exit event for each edit, in that order.
    edits[1]->setFocus();
    auto* memo = form->findChild<QPlainTextEdit*>();
    memo->setFocus();
    QTest::keyClicks(memo, "first");
    // Return inserts a line break, so the memo ends with two lines.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "second");
    auto* list = form->findChild<QListWidget*>();
    // The single click selects carol, so ItemIndex is 0 when the double click fires OnDblClick.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(form->findChild<QPushButton*>(), Qt::LeftButton);
  });
  ASSERT_TRUE(run(R"(
var F: TForm; E1, E2: TEdit; M: TMemo; L: TListBox; B: TButton;
procedure Upper(Sender: TObject; var Key: Char);
begin
  if Key = '#' then Key := #0 else Key := UpCase(Key);
end;
procedure Entered(Sender: TObject);
begin
  if Sender = E1 then Log('enter 1') else Log('enter 2');
end;
procedure Left(Sender: TObject);
begin
  if Sender = E1 then Log('exit 1') else Log('exit 2');
end;
procedure Picked(Sender: TObject);
begin
  Log('picked ' + L.Items[L.ItemIndex]);
end;
begin
  F := TForm.Create(nil);
  E1 := TEdit.Create(F); E1.Parent := F; E1.OnKeyPress := @Upper; E1.OnEnter := @Entered; E1.OnExit := @Left;
  E2 := TEdit.Create(F); E2.Parent := F; E2.Top := 30; E2.OnEnter := @Entered; E2.OnExit := @Left;
  M := TMemo.Create(F); M.Parent := F; M.Top := 60;
  L := TListBox.Create(F); L.Parent := F; L.Top := 160; L.Items.Add('carol'); L.OnDblClick := @Picked;
  B := TButton.Create(F); B.Parent := F; B.Left := 200; B.ModalResult := mrOk;
  F.ShowModal;
  Log(E1.Text);
  Log(IntToStr(M.Lines.Count) + ': ' + M.Lines[0] + ', ' + M.Lines[1]);
  F.Free;
end.
)")) << runError().toStdString();
  EXPECT_EQ(log, (QStringList{"enter 1", "exit 1", "enter 2", "exit 2", "picked carol", "ABC", "2: first, second"}));
}

TEST_F(FormScript, ControlsOfAFreedFormAreGoneForTheScript) {
  EXPECT_FALSE(run(R"(
var F: TForm; E: TEdit;
begin
  F := TForm.Create(nil);
  E := TEdit.Create(F);
  E.Parent := F;
  F.Free;
  E.Text := 'x';
end.
)"));
  // Freeing the form also frees the controls it owns, so the later use of E raises this exception
  // inside the script.
  EXPECT_EQ(runError(), "EAccessViolation: Access violation: object was freed");
}

TEST_F(FormScript, FontColourHintAndAlignShowOnTheWidgets) {
  onForm([](QWidget* form) {
    auto* label = form->findChild<QLabel*>();
    ASSERT_TRUE(label);
    // Font.Size, Font.Style, Font.Color, Color and Hint show up as point size, bold, text colour,
    // background and tooltip.
    EXPECT_EQ(label->font().pointSize(), 14);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(label->toolTip(), "the name");
    auto* edit = form->findChild<QLineEdit*>();
    EXPECT_FALSE(edit->isEnabled());
    auto* button = form->findChild<QPushButton*>();
    // Aligned to the bottom across the whole width, below a label aligned to the top.
    EXPECT_EQ(button->geometry(), QRect(0, form->height() - 30, form->width(), 30));
    EXPECT_EQ(label->geometry().top(), 0);
    EXPECT_FALSE(form->findChild<QCheckBox*>()->isVisible());
    // A scroll box's area holds its children, far down as they are.
    auto* box = form->findChild<QScrollArea*>();
    ASSERT_TRUE(box);
    // 525 is Far's top of 500 plus its height, well beyond the box's 100 pixels, so the vertical
    // bar has room to move.
    EXPECT_EQ(box->widget()->height(), 525);
    EXPECT_TRUE(box->verticalScrollBar()->maximum() > 0);
    // A single border keeps the size; poScreenCenter puts it in the middle of the screen.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    // (within the frame the window system adds once the window shows)
    const QPoint off = form->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    // A tolerance of 8 pixels in Manhattan distance allows for rounding and for the frame.
    EXPECT_LE(off.manhattanLength(), 8) << off.x() << "," << off.y();
    // Clicking the mrOk button ends the modal display so that the script can log.
    QTest::mouseClick(button, Qt::LeftButton);
  });
  ASSERT_TRUE(run(R"(
var F: TForm; L: TLabel; E: TEdit; B: TButton; K: TCheckBox; S: TScrollBox; Far: TButton;
begin
  F := TForm.Create(nil);
  F.ClientWidth := 300; F.ClientHeight := 200; F.BorderStyle := bsSingle; F.Position := poScreenCenter;
  L := TLabel.Create(F); L.Parent := F; L.Caption := 'Name'; L.Align := alTop;
  L.Font.Size := 14; L.Font.Style := [fsBold]; L.Font.Color := clRed; L.Color := clYellow; L.Hint := 'the name';
  E := TEdit.Create(F); E.Parent := F; E.Top := 40; E.Enabled := False;
  K := TCheckBox.Create(F); K.Parent := F; K.Top := 70; K.Visible := False;
  S := TScrollBox.Create(F); S.Parent := F; S.SetBounds(150, 40, 120, 100);
  Far := TButton.Create(F); Far.Parent := S; Far.Top := 500;
  B := TButton.Create(F); B.Parent := F; B.Height := 30; B.Align := alBottom; B.ModalResult := mrOk;
  Log(IntToStr(F.ShowModal) + ' ' + IntToStr(B.Width));
  F.Free;
end.
)")) << runError().toStdString();
  // ShowModal returns mrOk as 1, and the bottom-aligned button's width equals the client width of
  // 300.
  EXPECT_EQ(log, QStringList{"1 300"});
}

}  // namespace
}  // namespace zorva::testing
