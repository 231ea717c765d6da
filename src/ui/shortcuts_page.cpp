/*
 * Shows the hotkey entries of one profile file in a checkable list and edits the selected entry
 * beside it. The page keeps no copy of the entries: reload, showSelected, addNew, deleteSelected
 * and saveSelected each open a fresh ProfileFile on file_ and go through the hotkey helpers. An
 * entry's script path is read from and saved through the settings store, not the entry itself. The
 * current list row drives the editor, which is hidden with Save disabled while nothing is
 * selected.
 */
#include "ui/shortcuts_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "automation/hotkey_editing.h"
#include "automation/hotkey_file.h"
#include "platform/shell.h"
#include "settings/data_folders.h"
#include "settings/profile_file.h"
#include "translation/catalogs.h"
#include "ui/file_choosers.h"
#include "ui/hotkey_capture_edit.h"

namespace zorva {

ShortcutsPage::ShortcutsPage(SettingsStore& settings, platform::Shell& shell, QString hotkeysFile, QWidget* parent)
    : QWidget(parent), settings_(settings), shell_(shell), file_(std::move(hotkeysFile)) {
  // The default chooser opens a real file dialog, and setFileChooser can replace it.
  chooseFile_ = [this](const QString& caption, const QString& filter, const QString& current) {
    return QFileDialog::getOpenFileName(this, caption, current, filter);
  };
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Shortcuts (check to activate)"), this));
  list_ = new QListWidget(this);
  list_->setAccessibleName(QStringLiteral("Shortcuts (check to activate)"));
  left->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton(QStringLiteral("Add new..."), this);
  delete_ = new QPushButton(QStringLiteral("Delete"), this);
  buttons->addWidget(add_);
  buttons->addWidget(delete_);
  left->addLayout(buttons);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  editor_ = buildEditor();
  right->addWidget(editor_);
  right->addStretch(1);
  save_ = new QPushButton(QStringLiteral("Save Shorcuts Changes"), this);
  right->addWidget(save_, 0, Qt::AlignRight);
  layout->addLayout(right, 2);

  // Changing the current row re-reads the chosen entry from the file, discarding unsaved edits in
  // the editor.
  connect(list_, &QListWidget::currentRowChanged, this, &ShortcutsPage::showSelected);
  connect(add_, &QPushButton::clicked, this, &ShortcutsPage::addNew);
  connect(delete_, &QPushButton::clicked, this, &ShortcutsPage::deleteSelected);
  connect(save_, &QPushButton::clicked, this, &ShortcutsPage::saveSelected);
  // reload runs last because showSelected uses editor_ and save_, which must exist by then.
  reload();
}

QWidget* ShortcutsPage::buildEditor() {
  auto* editor = new QWidget(this);
  auto* grid = new QGridLayout(editor);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Hotkey to trigger"), editor), 0, 0);
  keyEdit_ = new HotkeyCaptureEdit(editor);
  keyEdit_->setAccessibleName(QStringLiteral("Hotkey to trigger"));
  grid->addWidget(keyEdit_, 0, 1, 1, 2);

  playSound_ = new QCheckBox(QStringLiteral("Play sound"), editor);
  grid->addWidget(playSound_, 1, 0);
  soundPath_ = new QLineEdit(editor);
  // The path fields are read-only, so their text changes only through the chooser buttons or
  // showSelected.
  soundPath_->setReadOnly(true);
  soundPath_->setAccessibleName(QStringLiteral("Sound file"));
  grid->addWidget(soundPath_, 1, 1);
  soundChooser_ = new QPushButton(QStringLiteral("..."), editor);
  soundChooser_->setAccessibleName(_("Choose a wave file"));
  grid->addWidget(soundChooser_, 1, 2);

  actionChoice_ = new QRadioButton(QStringLiteral("Execute predefined action"), editor);
  grid->addWidget(actionChoice_, 2, 0, 1, 3);
  actions_ = new QComboBox(editor);
  actions_->addItems(hotkeyActionCaptions());
  actions_->setAccessibleName(QStringLiteral("Execute predefined action"));
  grid->addWidget(actions_, 3, 1, 1, 2);

  scriptChoice_ = new QRadioButton(QStringLiteral("Execute script (friends or higher to use SendRoom)"), editor);
  grid->addWidget(scriptChoice_, 4, 0, 1, 3);
  scriptPath_ = new QLineEdit(editor);
  scriptPath_->setReadOnly(true);
  scriptPath_->setAccessibleName(QStringLiteral("Script file"));
  grid->addWidget(scriptPath_, 5, 1);
  scriptChooser_ = new QPushButton(QStringLiteral("..."), editor);
  scriptChooser_->setAccessibleName(_("Choose a script file"));
  grid->addWidget(scriptChooser_, 5, 2);
  // A QButtonGroup is exclusive by default, so checking one of the two radio buttons clears the
  // other.
  auto* choices = new QButtonGroup(editor);
  choices->addButton(actionChoice_);
  choices->addButton(scriptChoice_);

  connect(soundChooser_, &QPushButton::clicked, this, [this] {
    const QString chosen = chooseFile_(_("Sound"), waveFilter(), soundPath_->text());
    if (!chosen.isEmpty()) soundPath_->setText(chosen);
  });
  connect(scriptChooser_, &QPushButton::clicked, this, [this] {
    const QString chosen = chooseFile_(_("Script"), scriptFilter(), scriptPath_->text());
    if (!chosen.isEmpty()) scriptPath_->setText(chosen);
  });
  return editor;
}

void ShortcutsPage::reload() {
  // Blocking signals keeps clear() and the refill from calling showSelected on each row change. It
  // is called once explicitly at the end instead.
  const QSignalBlocker block(list_);
  list_->clear();
  const ProfileFile file(file_);
  for (const HotkeyEntry& entry : readHotkeyEntries(file)) {
    auto* item = new QListWidgetItem(entry.name, list_);
    // The check state carries the entry's active flag, which is written back only when Save is
    // pressed.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.active ? Qt::Checked : Qt::Unchecked);
  }
  list_->setCurrentRow(-1);
  showSelected();
}

QString ShortcutsPage::selectedName() const {
  const QListWidgetItem* item = list_->currentItem();
  return item ? item->text() : QString();
}

void ShortcutsPage::showSelected() {
  const QString name = selectedName();
  editor_->setVisible(!name.isEmpty());
  save_->setEnabled(!name.isEmpty());
  if (name.isEmpty()) return;
  const ProfileFile file(file_);
  const HotkeyEntry entry = readHotkeyEntry(file, name);
  keyEdit_->setShortcutText(entry.hkey);
  playSound_->setChecked(entry.playsound);
  soundPath_->setText(entry.sound);
  // An action number outside the caption list, such as 7 with five captions, clears the selection
  // to -1. saveSelected then writes 0 for it.
  actions_->setCurrentIndex(entry.action >= 0 && entry.action < actions_->count() ? entry.action : -1);
  scriptPath_->setText(storedHotkeyScript(settings_, name));
  (entry.execscript ? scriptChoice_ : actionChoice_)->setChecked(true);
}

void ShortcutsPage::addNew() {
  QInputDialog prompt(this);
  prompt.setWindowTitle(_("New Shortcut"));
  prompt.setLabelText(_("Enter unique name (alphanumeric)"));
  // A cancelled prompt adds nothing.
  if (prompt.exec() != QDialog::Accepted) return;
  const QString name = prompt.textValue();
  ensureFolder(QFileInfo(file_).absolutePath());  // the first entry may create the file and its folder
  ProfileFile file(file_);
  // Only a newly added entry refreshes the list. A name that is not alphanumeric beeps as an
  // error, while duplicates and ignored names return silently.
  switch (addNewHotkey(file, name)) {
    case NewHotkeyOutcome::NotAlphanumeric: shell_.beep(platform::Beep::Error); return;
    case NewHotkeyOutcome::Added:
      shell_.beep(platform::Beep::Information);
      reload();
      return;
    case NewHotkeyOutcome::Ignored:
    case NewHotkeyOutcome::Duplicate: return;
  }
}

void ShortcutsPage::deleteSelected() {
  const QString name = selectedName();
  // With no row selected, Delete does nothing.
  if (name.isEmpty()) return;
  ProfileFile file(file_);
  deleteHotkey(file, name);
  reload();
}

void ShortcutsPage::saveSelected() {
  const QListWidgetItem* item = list_->currentItem();
  if (!item) return;
  HotkeyEntry entry;
  entry.name = item->text();
  // Ticking a list box does not write to the file by itself. The new state is saved only here,
  // together with the editor's fields.
  entry.active = item->checkState() == Qt::Checked;
  entry.playsound = playSound_->isChecked();
  entry.sound = soundPath_->text();
  // A combo box with no selection stores action 0.
  entry.action = actions_->currentIndex() < 0 ? 0 : actions_->currentIndex();
  entry.hkey = keyEdit_->shortcutText();
  entry.execscript = scriptChoice_->isChecked();
  ProfileFile file(file_);
  saveHotkey(file, settings_, entry, scriptPath_->text());
}

}  // namespace zorva
