#pragma once

#include <QList>
#include <QWidget>

#include "moderation/moderation_log.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zorva {

class Session;

// "Moderation Log": the current room's moderation commands, newest first,
// with a search field, a filter by action and "Undo" for the entries that can
// be undone. It reads the log file again whenever it is shown, and while it is
// shown whenever a line is added or another room is entered.
class ModerationLogWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ModerationLogWindow(Session& session, QWidget* parent = nullptr);

  // Shows the window with the log as it is now.
  void open();
  // Reads the file again and refills the list.
  void reload();

  QLineEdit* searchField() const { return search_; }
  QComboBox* actionFilter() const { return filter_; }
  QTreeWidget* entryList() const { return list_; }
  QPushButton* undoButton() const { return undo_; }
  // The entries shown, in the list's order.
  const QList<ModerationLogEntry>& shownEntries() const { return shown_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refill();
  void updateUndo();
  void undoCurrent();

  Session& session_;
  QLineEdit* search_;
  QComboBox* filter_;
  QTreeWidget* list_;
  QPushButton* undo_;
  QString shownRoom_;  // the room whose log is shown
  QList<ModerationLogEntry> entries_;
  QList<ModerationLogEntry> shown_;
};

}  // namespace zorva
