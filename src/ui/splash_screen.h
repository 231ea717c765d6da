#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace zorva {

// The start-up splash: program name and version over a list of progress lines
// (small rich text), closing itself after a while.
class SplashScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SplashScreen(int closeAfterMs = 5000, QWidget* parent = nullptr);
  // Adds a progress line; does nothing once the splash has closed.
  void addLine(const QString& richText);
  QStringList lines() const { return lines_; }

 private:
  QLabel* list_;
  QStringList lines_;
  QTimer* closeTimer_;
};

}  // namespace zorva
