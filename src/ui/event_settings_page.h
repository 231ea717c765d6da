#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "ui/file_choosers.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace zorva {

struct SettingsForm;

// "Events": one tab per event in the settings' order, each with its sound,
// notification and script ("On Keyword" also with the keyword list), then "On Message" with the sounds of received
// private and global messages.
class EventSettingsPage : public QWidget {
  Q_OBJECT
 public:
  // `openDocumentation` opens the scripting help page.
  EventSettingsPage(std::function<void()> openDocumentation, QWidget* parent = nullptr);
  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void load(const SettingsForm& form);
  void store(SettingsForm& form) const;

  // The controls of one event's tab.
  struct EventControls {
    QCheckBox* playSound;
    QLineEdit* sound;
    QToolButton* soundChooser;
    QCheckBox* notify;
    QLineEdit* title;
    QLineEdit* text;
    QCheckBox* runScript;
    QLineEdit* script;
    QToolButton* scriptChooser;
    QPushButton* documentation;
  };
  // A message sound of "On Message".
  struct SoundControls {
    QCheckBox* playSound;
    QLineEdit* sound;
    QToolButton* chooser;
  };
  QTabWidget* tabs() const { return tabs_; }
  const EventControls& eventControls(int tab) const { return events_.at(tab); }
  const SoundControls& privateMessage() const { return private_; }
  const SoundControls& globalMessage() const { return global_; }
  // The keyword list of "On Keyword".
  QLineEdit* keywords() const { return keywords_; }

 private:
  QWidget* eventTab(const std::function<void()>& openDocumentation);
  SoundControls soundRow(QWidget* parent, QGridLayout* grid, int row, const QString& caption);
  void addKeywordEditor(QWidget* tab);
  QToolButton* chooserFor(QLineEdit* field, const QString& caption, const QString& filter, QWidget* parent);

  QTabWidget* tabs_;
  QList<EventControls> events_;
  QLineEdit* keywords_ = nullptr;
  SoundControls private_{};
  SoundControls global_{};
  FileChooser chooseFile_;
};

}  // namespace zorva
