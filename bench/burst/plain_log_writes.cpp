// The plain file work of a burst of room-log lines: each line opened, appended
// and closed on its own, as the room log does, with nothing else around it.
// Usage: plain_log_writes FILE COUNT   (prints the milliseconds it took)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 3) return 2;
  const QString path = args[1];
  const int count = args[2].toInt();
  QElapsedTimer timer;
  timer.start();
  for (int i = 1; i <= count; ++i) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return 1;
    file.write(QStringLiteral("[12:00:00] alice : burst line %1\r\n").arg(i).toUtf8());
  }
  QTextStream(stdout) << timer.nsecsElapsed() / 1e6 << Qt::endl;
  return 0;
}
