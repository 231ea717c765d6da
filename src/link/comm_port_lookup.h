#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace zorva {

class SettingsStore;

// Finds the Camfrog client's port, asked before every connection attempt. The
// first of these that holds a port wins:
// 1. Zorva's own copy of the Camfrog key (value CurrentCommPort);
// 2. the registry of Wine prefixes, for a client run under Wine: the user.reg
//    of $WINEPREFIX, of ~/.wine, then of the prefixes the setting
//    `wineprefixes` lists.
// A missing file or value, a 0 or anything that is not a port means no client
// there. A user.reg that exists but cannot be read is logged once.
class CommPortLookup {
 public:
  explicit CommPortLookup(const SettingsStore& settings) : settings_(settings) {}

  std::optional<quint16> find();
  // The Wine prefix the last find() took the port from; empty when it came
  // from Zorva's own copy or no port was found.
  const QString& foundInPrefix() const { return foundInPrefix_; }

  // The port in Zorva's own copy of the Camfrog key: a whole decimal number
  // from 1 to 65535; anything else (missing, 0, not a number) means no client.
  static std::optional<quint16> readOwn();

  // The Wine prefixes to search, in order, without repeats: `winePrefixVariable`
  // (the value of $WINEPREFIX) when set, `home`/.wine, then the folders of
  // `listed` (the `wineprefixes` setting: separated by ";", blanks around them
  // ignored, a leading "~/" meaning the home folder).
  static QStringList winePrefixes(const QString& winePrefixVariable, const QString& home, const QString& listed);

 private:
  std::optional<quint16> readFromWine(const QString& prefix);

  const SettingsStore& settings_;
  QString foundInPrefix_;
  QSet<QString> reportedFiles_;  // the user.reg files already logged as unreadable
};

}  // namespace zorva
