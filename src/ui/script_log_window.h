#pragma once

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace zorva {

class ScriptRuns;
namespace platform {
class Shell;
}

// The script log: the last runs of scripts, newest first, each with its file
// and the lines it logged. An error that names its place in the file shows it
// beside the line; a double click on such an error opens the script file with
// the desktop's editor.
class ScriptLogWindow : public QWidget {
  Q_OBJECT
 public:
  ScriptLogWindow(const ScriptRuns& runs, platform::Shell& shell, QWidget* parent = nullptr);

  QTreeWidget* view() const { return view_; }
  // Opens the file of the item's error, as a double click does; false for an
  // item without a place.
  bool openError(const QTreeWidgetItem* item);

 private:
  void fill();

  const ScriptRuns& runs_;
  platform::Shell& shell_;
  QTreeWidget* view_;
};

}  // namespace zorva
