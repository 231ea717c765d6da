/*
 * Parses the stored plug-in menu texts into identifier and caption pairs, skipping any text
 * without "=" or a number before it.
 */
#include "room/plugin_menu_entries.h"

namespace zorva {

QList<PluginMenuEntries::Entry> PluginMenuEntries::entries() const {
  QList<Entry> result;
  for (const QString& text : texts_) {
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) continue;
    bool ok = false;
    // " 7 =Ban" gives 7 and "Ban".
    const quint32 id = text.left(equals).trimmed().toUInt(&ok);
    if (!ok) continue;
    result.append({id, text.mid(equals + 1)});
  }
  return result;
}

}  // namespace zorva
