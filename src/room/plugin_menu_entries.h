#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zorva {

// The entries plug-ins add to the client's user menu, each kept as the text
// identifier + "=" + caption, in the order they were added.
class PluginMenuEntries {
 public:
  struct Entry {
    quint32 id;
    QString caption;
  };

  void add(const QString& text) { texts_.append(text); }
  // Removes the first entry with exactly this text; false when there is none.
  bool remove(const QString& text) { return texts_.removeOne(text); }
  void clear() { texts_.clear(); }
  const QStringList& texts() const { return texts_; }

  // The entries in list order. The identifier is the text before the first
  // "=", the caption the rest; a text whose identifier is not a whole number
  // gives no entry.
  QList<Entry> entries() const;

 private:
  QStringList texts_;
};

}  // namespace zorva
