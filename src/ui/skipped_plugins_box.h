#pragma once

#include <QGroupBox>

class QLabel;
class QListWidget;
class QPushButton;

namespace zorva {

class SessionPlugins;

// "Skipped plugins" on the Plugins page: the plug-in files that a run ended
// while loading, which every start skips since. "Enable again" takes the
// selected one off that list, so it is tried at the next start. The box is
// hidden until `refill` finds a skipped plug-in.
class SkippedPluginsBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit SkippedPluginsBox(SessionPlugins& plugins, QWidget* parent = nullptr);
  // Lists the files skipped now.
  void refill();
  void enableSelected();

  QListWidget* list() const { return list_; }
  QPushButton* enableButton() const { return enable_; }

 private:
  SessionPlugins& plugins_;
  QListWidget* list_;
  QPushButton* enable_;
};

}  // namespace zorva
