#pragma once

#include <QAbstractButton>

namespace zorva {

// A Yes/No slider: a checkable button drawn as a track with its knob on the
// right ("Yes") when checked and on the left ("No") otherwise.
class YesNoSwitch : public QAbstractButton {
  Q_OBJECT
 public:
  explicit YesNoSwitch(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zorva
