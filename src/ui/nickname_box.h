#pragma once

#include <QFrame>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace zorva {

class UserList;

// The nickname box: the target of every moderation action. Its drop-down shows
// the room's users as rendered rows, with a "Users: N" header, the "Filter"
// button and, in bulk mode, a footer; typing completes nicknames.
class NicknameBox : public QWidget {
  Q_OBJECT
 public:
  NicknameBox(const UserList& users, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);

  // The selection mode. At the first show: bulk mode allows several rows,
  // enables "Filter" and adds the "Get selected users" button; single mode
  // disables "Filter". When settings are applied later: bulk mode shows the
  // footer note with a "Done" button, single mode an empty footer, and
  // "Filter" keeps its state.
  void applySelectionMode(bool bulk, bool atFirstShow);
  bool bulkMode() const { return bulk_; }

  // The drop-down.
  void openDropDown();
  void closeDropDown();
  bool isDroppedDown() const;
  // Chooses a filter keyword as the filter menu does, and re-renders.
  void chooseFilter(const QString& keyword);

  QLineEdit* edit() const { return edit_; }
  QListWidget* list() const { return list_; }
  QLabel* header() const { return header_; }
  QToolButton* filterButton() const { return filterButton_; }
  QLabel* footerNote() const { return footerNote_; }
  QPushButton* footerButton() const { return footerButton_; }
  QFrame* dropDown() const { return popup_; }

  // Who speaks now, for what the rows say to screen readers.
  void setSpeaker(std::function<QString()> speaker) { speaker_ = std::move(speaker); }

  // Holding Ctrl keeps the drop-down open while rows are clicked in bulk mode;
  // tests can stand in for the keyboard.
  void setCtrlHeld(std::function<bool()> held) { ctrlHeld_ = std::move(held); }

 Q_SIGNALS:
  // The trimmed text, after every change.
  void textEdited(const QString& trimmed);
  // Enter was pressed in the box (and swallowed).
  void enterPressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void render();
  void takeSelection();
  void complete();

  const UserList& users_;
  QLineEdit* edit_;
  QToolButton* dropButton_;
  QPushButton* clearButton_;
  QFrame* popup_;
  QLabel* header_;
  QToolButton* filterButton_;
  QMenu* filterMenu_;
  QListWidget* list_;
  QLabel* footerNote_;
  QPushButton* footerButton_;
  QStringList rows_;  // the rendered markup of the list's rows, row for row
  QString filter_;
  bool bulk_ = true;
  std::function<bool()> ctrlHeld_;
  std::function<QString()> speaker_;
};

}  // namespace zorva
