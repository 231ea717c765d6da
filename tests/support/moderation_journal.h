/*
 * A test fixture that is at once the outbound link, the pauser and the event raiser of a real
 * RoomCommandChannel. Every packet the channel writes, every pause and every raised event becomes
 * one line of entries, in call order.
 */
#pragma once

// A room command channel whose packets, pauses and raised events all land in
// one journal, in the order they happen.
#include <QStringList>

#include "automation/event_context.h"
#include "automation/event_raiser.h"
#include "link/wire_codec.h"
#include "messages/shortcode_expander.h"
#include "messages/shortcode_values.h"
#include "moderation/outbound_link.h"
#include "moderation/pauser.h"
#include "moderation/room_command_channel.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"

namespace zorva {

struct ModerationJournal : OutboundLink, Pauser, EventRaiser {
  bool isConnected() const override { return connected; }
  void writePacket(const QByteArray& packet) override {
    const wire::PacketView view(reinterpret_cast<const std::uint8_t*>(packet.constData()), size_t(packet.size()));
    const auto fields = view.sendText();
    // Anything the wire decoder does not read as a send-text packet is journalled as "bad packet"
    // instead of stopping here.
    if (!fields) {
      entries.append(QStringLiteral("bad packet"));
      return;
    }
    // A visible send is marked with '+', e.g. "send+ hello" versus "send hello".
    entries.append(QStringLiteral("send%1 %2")
                       .arg(fields->visible ? QStringLiteral("+") : QString())
                       .arg(QString::fromUtf8(fields->text.data(), qsizetype(fields->text.size()))));
  }
  void pause(int milliseconds) override { entries.append(QStringLiteral("pause %1").arg(milliseconds)); }
  void RaiseEvent(const QString& name) override {
    // TARGET and REASON are read from context at the moment of raising, so a test sets context
    // before the channel runs.
    entries.append(QStringLiteral("event %1 %2|%3").arg(name, context.TARGET, context.REASON));
  }

  bool connected = true;
  QStringList entries;
  EventContext context;
  RegistryStore settings{RegistryStore::settingsKey()};
  ShortcodeValuesHolder values;
  platform::FakeSystemInfo system;
  ShortcodeExpander shortcodes{values, settings, system};
  // Declared last because it takes references to settings and shortcodes and to this object, so
  // those members must already be built.
  RoomCommandChannel channel{*this, shortcodes, settings, *this};
};

}  // namespace zorva
