// The standard dialogs of the Dialogs unit: MessageDlg, InputBox and InputQuery. Each waits in
// a modal loop of the run, like ShowModal, so the time limit and a stop request still end it.
#include "script_forms/control_classes.h"
#include "script_forms/forms_run.h"

#include <QApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QMessageBox>

#include <iterator>

namespace zorva::scriptforms {

using scripting::BuiltinTypes;
using scripting::throwRuntime;

namespace {

enum ModalResult { mrNone = 0, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo, mrAll, mrNoToAll, mrYesToAll, mrClose };

// TMsgDlgBtn in order, with the Qt button that shows it and what MessageDlg returns for it.
struct DialogButton {
  const char* name;
  QMessageBox::StandardButton button;
  int result;
};
const DialogButton kButtons[] = {
    {"mbYes", QMessageBox::Yes, mrYes},
    {"mbNo", QMessageBox::No, mrNo},
    {"mbOK", QMessageBox::Ok, mrOk},
    {"mbCancel", QMessageBox::Cancel, mrCancel},
    {"mbAbort", QMessageBox::Abort, mrAbort},
    {"mbRetry", QMessageBox::Retry, mrRetry},
    {"mbIgnore", QMessageBox::Ignore, mrIgnore},
    {"mbAll", QMessageBox::YesToAll, mrAll},  // Qt has no plain "All"; shown as "Yes to All"
    {"mbNoToAll", QMessageBox::NoToAll, mrNoToAll},
    {"mbYesToAll", QMessageBox::YesToAll, mrYesToAll},
    {"mbHelp", QMessageBox::Help, mrNone},
    {"mbClose", QMessageBox::Close, mrClose},
};
constexpr int kButtonCount = static_cast<int>(std::size(kButtons));

FormsRun& dialogRun(RunContext& c) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throwRuntime("EInvalidOperation", "Windows need a graphical application");
  return *FormsRun::of(c);
}

// Shows `dialog` and waits until it is closed.
void waitFor(FormsRun& run, QDialog& dialog) {
  dialog.setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, [&run] { run.wakeModalLoops(); });
  run.flushLists();
  dialog.show();
  run.runModal(loop, [&dialog] { return !dialog.isVisible(); });
}

// MessageDlg(Msg, DlgType, Buttons, HelpCtx): the mr* result of the button pressed. The
// caption is the application's title.
Value rMessageDlg(RunContext& c, std::vector<Value>& a) {
  FormsRun& run = dialogRun(c);
  QMessageBox box;
  box.setWindowTitle(run.title);
  box.setText(a[0].s);
  switch (a[1].i) {  // mtWarning, mtError, mtInformation, mtConfirmation, mtCustom
    case 0: box.setIcon(QMessageBox::Warning); break;
    case 1: box.setIcon(QMessageBox::Critical); break;
    case 2: box.setIcon(QMessageBox::Information); break;
    case 3: box.setIcon(QMessageBox::Question); break;
    default: break;
  }
  std::vector<const DialogButton*> shown;
  QMessageBox::StandardButtons added;
  for (int k = 0; k < kButtonCount; ++k) {
    if (!a[2].agg || !a[2].agg->bits.test(static_cast<size_t>(k)) || added.testFlag(kButtons[k].button)) continue;
    added |= kButtons[k].button;
    box.addButton(kButtons[k].button);
    shown.push_back(&kButtons[k]);
  }
  if (shown.empty()) {  // no buttons asked for: OK
    box.addButton(QMessageBox::Ok);
    shown.push_back(&kButtons[2]);
  }
  waitFor(run, box);
  const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
  for (const DialogButton* b : shown)
    if (b->button == pressed) return Value::ofInt(b->result);
  return Value::ofInt(mrCancel);  // closed without a button
}

// Asks for a line of text: true and the text when the user confirms.
bool askText(FormsRun& run, const QString& caption, const QString& prompt, QString* text) {
  QInputDialog dialog;
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(caption);
  dialog.setLabelText(prompt);
  dialog.setTextValue(*text);
  waitFor(run, dialog);
  if (dialog.result() != QDialog::Accepted) return false;
  *text = dialog.textValue();
  return true;
}

Value rInputBox(RunContext& c, std::vector<Value>& a) {
  FormsRun& run = dialogRun(c);
  QString text = a[2].s;
  return Value::ofString(askText(run, a[0].s, a[1].s, &text) ? text : a[2].s);
}

Value rInputQuery(RunContext& c, std::vector<Value>& a) {
  FormsRun& run = dialogRun(c);
  QString text = a[2].s;
  if (!askText(run, a[0].s, a[1].s, &text)) return Value::ofInt(0);
  a[2].s = text;
  return Value::ofInt(1);
}

}  // namespace

void registerDialogs(ClassBuilder& b) {
  b.enumeration("TMsgDlgType", {"mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom"});
  Type* buttons = nullptr;
  b.enumeration("TMsgDlgBtn",
                {"mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore", "mbAll", "mbNoToAll",
                 "mbYesToAll", "mbHelp", "mbClose"},
                "TMsgDlgButtons", &buttons);
  struct Preset {
    const char* name;
    std::initializer_list<int> members;
  };
  for (const Preset& p : {Preset{"mbYesNo", {0, 1}}, Preset{"mbYesNoCancel", {0, 1, 3}}, Preset{"mbOKCancel", {2, 3}},
                          Preset{"mbAbortRetryIgnore", {4, 5, 6}}, Preset{"mbYesAllNoAllCancel", {0, 9, 1, 8, 3}}}) {
    Value set;
    set.agg = std::make_shared<scripting::Aggregate>();
    for (int m : p.members) set.agg->bits.set(static_cast<size_t>(m));
    b.classes().constants.push_back({p.name, buttons, set});
  }
  b.routine("function MessageDlg(const Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; HelpCtx: Integer): "
            "Integer;",
            rMessageDlg);
  b.routine("function InputBox(const ACaption, APrompt, ADefault: string): string;", rInputBox);
  b.routine("function InputQuery(const ACaption, APrompt: string; var Value: string): Boolean;", rInputQuery);
}

}  // namespace zorva::scriptforms
