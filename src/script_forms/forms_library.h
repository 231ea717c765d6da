#pragma once
// Forms and controls for scripts, on Qt widgets: TControl and TWinControl, TForm, TScrollBox,
// TApplication with the `Application` variable, the standard controls (TGroupBox, TLabel,
// TEdit, TMemo, TComboBox, TButton, TCheckBox, TRadioButton, TListBox, TScrollBar),
// ShowMessage and the modal result and message box constants.
//
// Call registerFormsLibrary() once, before the first script is compiled, in a program that
// has a QApplication; scripts then run on the GUI thread. See README.md in this folder.

namespace zorva::scriptforms {

// Returns false when it came too late (a script was compiled before).
bool registerFormsLibrary();

}  // namespace zorva::scriptforms
