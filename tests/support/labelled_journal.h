#pragma once

#include "support/moderation_journal.h"

namespace zorva {

// The moderation journal that also keeps the sender label of every packet,
// in the order the packets were written.
struct LabelledJournal : ModerationJournal {
  void writePacket(const QByteArray& packet) override {
    ModerationJournal::writePacket(packet);
    const wire::PacketView view(reinterpret_cast<const std::uint8_t*>(packet.constData()), size_t(packet.size()));
    if (const auto fields = view.sendText())
      labels.append(QString::fromLocal8Bit(fields->label.data(), qsizetype(fields->label.size())));
  }
  QStringList labels;
};

}  // namespace zorva
