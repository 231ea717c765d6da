#pragma once

#include <QWidget>
#include <optional>

#include "room/connection_panel.h"

class QLabel;
class QProgressBar;
class QTabWidget;

namespace zorva {

namespace platform {
class Shell;
}

// The connection tab: the state line, the busy animation, the no-client
// notice and the small "Camfrog" / "Room" pager, drawn from the panel model.
// Links open in the default browser.
class ConnectionTab : public QWidget {
  Q_OBJECT
 public:
  // `downloadAddress`: the Camfrog download page the no-client notice links to.
  ConnectionTab(platform::Shell& shell, const QString& downloadAddress, QWidget* parent = nullptr);
  // Draws the panel. The small pager moves to the model's page when that page
  // changes or when `selectPage` asks for it; otherwise it stays where the user put it.
  void show(const ConnectionPanel& panel, bool selectPage = false);

  QLabel* stateLine() const { return stateLine_; }
  QLabel* notice() const { return notice_; }
  QProgressBar* busy() const { return busy_; }
  QTabWidget* pager() const { return pager_; }
  QLabel* nicknameOrNoticeLine() const { return nicknameOrNotice_; }
  QLabel* statusLine() const { return status_; }
  QLabel* genderLine() const { return gender_; }
  QLabel* camfrogProLine() const { return camfrogPro_; }
  QLabel* roomLine() const { return room_; }
  QLabel* speakingLine() const { return speaking_; }
  QLabel* userCountLine() const { return userCount_; }
  QLabel* topicLine() const { return topic_; }

 private:
  QLabel* makeLine(QWidget* parent);

  platform::Shell& shell_;
  QLabel* stateLine_;
  QProgressBar* busy_;
  QLabel* notice_;
  QTabWidget* pager_;
  QLabel* nicknameOrNotice_;
  QLabel* status_;
  QLabel* gender_;
  QLabel* camfrogPro_;
  QLabel* room_;
  QLabel* speaking_;
  QLabel* userCount_;
  QLabel* topic_;
  std::optional<ConnectionPanel::Page> shownPage_;
};

}  // namespace zorva
