#pragma once

#include <QImage>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <vector>

class QLabel;
class QToolButton;

namespace zorva {

// Renders one alert message; the picture named "NICON" in the message is the
// message's own picture, other picture names are the program's own pictures.
class AlertMessageView : public QTextBrowser {
  Q_OBJECT
 public:
  using QTextBrowser::QTextBrowser;
  void showMessage(const QString& html, const QImage& picture);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QImage picture_;
};

// The program's own notification popup: 300 x 100 pixels at the bottom right of
// the screen, always on top, fading in and hiding itself after the display
// time. Messages it has shown stay in its list until the user deletes them.
class AlertWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kStartAlpha = 180;
  static constexpr int kAlphaStep = 2;

  explicit AlertWindow(QWidget* parent = nullptr);

  void setDisplayTime(int milliseconds) { displayMs_ = milliseconds; }
  int displayTime() const { return displayMs_; }
  // The time between two fade steps.
  void setFadeStepInterval(int milliseconds) { fadeTimer_.setInterval(milliseconds); }

  // Appends a message (mini-HTML; pictureFile is the picture "NICON", or empty)
  // and makes it the one shown.
  void addMessage(const QString& html, const QString& pictureFile);
  // Shows the window at the bottom right, fading in, for the display time.
  void popup();

  int messageCount() const { return int(messages_.size()); }
  int currentMessage() const { return current_; }
  AlertMessageView* view() const { return view_; }
  int alpha() const { return alpha_; }

 public slots:
  void deleteCurrentMessage();
  void showPrevious();
  void showNext();

 private:
  struct Message {
    QString html;
    QImage picture;
  };
  void showCurrent();
  void fadeStep();

  std::vector<Message> messages_;
  int current_ = -1;
  int displayMs_ = 4000;
  int alpha_ = 255;
  QTimer fadeTimer_;
  QTimer hideTimer_;
  AlertMessageView* view_;
  QLabel* counter_;
  QToolButton* previous_;
  QToolButton* next_;
  QToolButton* delete_;
  QToolButton* close_;
};

}  // namespace zorva
