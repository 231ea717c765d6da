#include <QApplication>

#include "ui/tform1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zorva"));
  zorva::TForm1 window;
  window.show();
  return QApplication::exec();
}
