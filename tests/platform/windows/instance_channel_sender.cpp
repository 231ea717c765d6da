// A second start in a process of its own, for the instance-channel tests:
//   instance_channel_sender CLASS activate       -> prints "activated" or "unreached"
//   instance_channel_sender CLASS data ID TEXT.. -> sends the texts as zero-terminated
//                                                  strings and one more zero byte under
//                                                  the identifier ID (hexadecimal);
//                                                  prints the answer or "unreached"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "platform/windows/window_class_instance_channel.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 3) return 2;
  zorva::platform::WindowClassInstanceChannel channel(arguments[1]);
  if (arguments[2] == QStringLiteral("activate")) {
    std::puts(channel.activate() ? "activated" : "unreached");
    return 0;
  }
  if (arguments[2] != QStringLiteral("data") || arguments.size() < 4) return 2;
  QByteArray block;
  for (const QString& text : arguments.mid(4)) block += text.toLocal8Bit() + '\0';
  block += '\0';
  const std::optional<qint32> answer = channel.sendData(arguments[3].toUInt(nullptr, 16), block);
  std::puts(answer ? QByteArray::number(*answer).constData() : "unreached");
  return 0;
}
