/*
 * Hands a second start's command line to the running instance over the instance channel; on the
 * running side it unpacks the block and processes each parameter.
 */
#include "app/single_instance.h"

#include "app/command_line.h"

namespace zorva {

bool handOverToRunningInstance(platform::InstanceChannel& channel, const QStringList& parameters) {
  if (parameters.isEmpty()) return channel.activate();
  const std::optional<qint32> answer = channel.sendData(platform::kInstanceDataId, encodeParameterBlock(parameters));
  // No answer, or any answer but 1, returns false, so this process goes on starting.
  if (answer != 1) return false;
  channel.activate();
  return true;
}

qint32 ReceiveParameterBlock(quint32 id, const QByteArray& data,
                             const std::function<void(const QString& parameter)>& process,
                             const std::function<void()>& refuse) {
  if (id != platform::kInstanceDataId) {
    if (refuse) refuse();
    return 0;
  }
  for (const QString& parameter : decodeParameterBlock(data)) process(parameter);
  return 1;
}

}  // namespace zorva
