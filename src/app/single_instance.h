#pragma once

#include <QStringList>
#include <functional>

#include "platform/instance_channel.h"

namespace zorva {

// The start of a second instance: hands the command line to a running instance
// if there is one. Returns true when this process should end.
// - With no parameters the running instance is asked to come to the front.
// - With parameters they are handed over; when the running instance takes
//   them (answer 1) it is asked to come to the front as well. Any other answer
//   lets this process start as a further instance.
bool handOverToRunningInstance(platform::InstanceChannel& channel, const QStringList& parameters);

// The running instance's side: a data block from a second start. Each
// parameter is processed in order and the answer is 1; a block with the wrong
// identifier is refused (answer 0) after `refuse` has been told.
qint32 ReceiveParameterBlock(quint32 id, const QByteArray& data,
                             const std::function<void(const QString& parameter)>& process,
                             const std::function<void()>& refuse);

}  // namespace zorva
