#include "ui/tform1.h"

namespace zorva {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Zorva.Window"));
  setWindowTitle(QStringLiteral("Zorva 6.3"));
  setFixedSize(920, 390);
  setWindowFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace zorva
