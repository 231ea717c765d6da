#pragma once

#include <QWidget>
#include <functional>

#include "ui/file_choosers.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zorva {

namespace platform {
class Shell;
}
class HotkeyCaptureEdit;
class SettingsStore;

// The "Shortcuts" page of the settings: the entries of hotkeys.ini in a check
// list (ticked when active), "Add new..." and "Delete", and the editor of the
// selected entry, which "Save Shorcuts Changes" writes back. Saving does not
// reload the registrations; the settings dialog does that when it applies
// its changes or is hidden.
class ShortcutsPage : public QWidget {
  Q_OBJECT
 public:
  using FileChooser = zorva::FileChooser;

  ShortcutsPage(SettingsStore& settings, platform::Shell& shell, QString hotkeysFile, QWidget* parent = nullptr);

  // Fills the list from the file again; nothing is selected afterwards.
  void reload();
  // Replaces the file dialogs, for tests.
  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  QListWidget* list() const { return list_; }
  QPushButton* addButton() const { return add_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* saveButton() const { return save_; }
  QWidget* editor() const { return editor_; }
  HotkeyCaptureEdit* keyEdit() const { return keyEdit_; }
  QCheckBox* playSound() const { return playSound_; }
  QLineEdit* soundPath() const { return soundPath_; }
  QPushButton* soundChooser() const { return soundChooser_; }
  QRadioButton* actionChoice() const { return actionChoice_; }
  QComboBox* actions() const { return actions_; }
  QRadioButton* scriptChoice() const { return scriptChoice_; }
  QLineEdit* scriptPath() const { return scriptPath_; }
  QPushButton* scriptChooser() const { return scriptChooser_; }

 private:
  QWidget* buildEditor();
  void showSelected();
  void addNew();
  void deleteSelected();
  void saveSelected();
  QString selectedName() const;

  SettingsStore& settings_;
  platform::Shell& shell_;
  QString file_;
  FileChooser chooseFile_;
  QListWidget* list_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* save_ = nullptr;
  QWidget* editor_ = nullptr;
  HotkeyCaptureEdit* keyEdit_ = nullptr;
  QCheckBox* playSound_ = nullptr;
  QLineEdit* soundPath_ = nullptr;
  QPushButton* soundChooser_ = nullptr;
  QRadioButton* actionChoice_ = nullptr;
  QComboBox* actions_ = nullptr;
  QRadioButton* scriptChoice_ = nullptr;
  QLineEdit* scriptPath_ = nullptr;
  QPushButton* scriptChooser_ = nullptr;
};

}  // namespace zorva
