#pragma once

#include <QString>

#include "web/web_post.h"

namespace zorva {

class SettingsStore;
namespace platform {
class Shell;
}

// What the update dialog ("Zorva Update") shows: the instruction, the content
// (lines separated by CR LF, possibly with a link) and, when `upgrade` is
// set, the two command-link buttons "Upgrade to Zorva <version> now!" (100)
// and "I will do it later" (101).
struct UpdateNotice {
  QString instruction;
  QString content;
  QString version;
  bool upgrade = false;
};

// The update dialog and the note that no update service is set, as the
// windows show them.
class UpdatePrompts {
 public:
  virtual ~UpdatePrompts() = default;
  // Shows the dialog; the number of the button pressed (100, 101), or 0 when
  // it was closed otherwise.
  virtual int showUpdate(const UpdateNotice& notice) = 0;
  virtual void showNoUpdateService(const QString& text) = 0;
};

// Asks the product's service ("<site_service>/ver.php", field "ver" = the
// program's version) whether a newer version is published. "UPGRADE" always
// shows the dialog; "LATEST" and "FUTURE" only when asked from the menu.
class UpdateCheck {
 public:
  UpdateCheck(const SettingsStore& settings, platform::Shell& shell, Prompts& errorBox, UpdatePrompts& prompts);

  // `reportAll` is false at start-up and true from the menu.
  void CheckForUpdates(bool reportAll);
  TWebPost& request() { return request_; }

  static QString noServiceText();

 private:
  const SettingsStore& settings_;
  platform::Shell& shell_;
  UpdatePrompts& prompts_;
  TWebPost request_;
};

}  // namespace zorva
