#pragma once

#include <QLabel>

namespace zorva {

// A label for a warning, written in red: a dark red on a light window, a light
// red on a dark one, chosen again whenever the palette changes (a desktop
// turning dark, another skin).
class WarningLabel : public QLabel {
 public:
  explicit WarningLabel(const QString& text, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void takeColour();
  bool taking_ = false;
};

}  // namespace zorva
