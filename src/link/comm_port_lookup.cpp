/*
 * Finds the local port to connect to, first from Zorva's own copy of the Camfrog key and then from
 * the user.reg of each Wine prefix in turn. Each call to find() starts afresh: it clears the
 * remembered prefix, takes the first source that yields a valid port, and records which prefix
 * that was. reportedFiles_ persists between calls, so a broken user.reg is warned about only on
 * the first lookup that meets it.
 */
#include "link/comm_port_lookup.h"

#include <QDir>

#include "link/link_log.h"
#include "settings/registry_store.h"
#include "settings/settings_store.h"
#include "settings/wine_registry.h"

namespace zorva {

namespace {

const QString kPortValue = QStringLiteral("CurrentCommPort");

}  // namespace

std::optional<quint16> CommPortLookup::find() {
  // Cleared first so foundInPrefix() describes only this call, including one that finds nothing or
  // finds the own copy.
  foundInPrefix_.clear();
  if (const std::optional<quint16> port = readOwn()) return port;
  const QStringList prefixes =
      winePrefixes(qEnvironmentVariable("WINEPREFIX"), QDir::homePath(), settings_.read(setting::wineprefixes));
  for (const QString& prefix : prefixes) {
    if (const std::optional<quint16> port = readFromWine(prefix)) {
      foundInPrefix_ = prefix;
      return port;
    }
  }
  return std::nullopt;
}

std::optional<quint16> CommPortLookup::readOwn() {
  const RegistryStore camfrog(RegistryStore::camfrogKey());
  const std::optional<QString> text = camfrog.readValue(QString(), kPortValue);
  // Rejecting more than 10 characters keeps the decimal sum below 10^10, which fits in quint64, so
  // the loop cannot overflow; the range check afterwards does the rest. For example, "08080" gives
  // 8080, while "0" and "70000" give no port.
  if (!text || text->isEmpty() || text->size() > 10) return std::nullopt;
  quint64 value = 0;
  for (const QChar c : *text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<quint64>(c.unicode() - u'0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<quint16>(value);
}

QStringList CommPortLookup::winePrefixes(const QString& winePrefixVariable, const QString& home,
                                         const QString& listed) {
  QStringList candidates;
  if (!winePrefixVariable.isEmpty()) candidates << winePrefixVariable;
  candidates << home + QStringLiteral("/.wine");
  for (const QString& entry : listed.split(u';')) {
    const QString folder = entry.trimmed();
    // "~" alone and "~/x" expand against home ("~/x" becomes home + "/x"); a form like "~name" is
    // kept as a literal path.
    if (folder == u'~' || folder.startsWith(QStringLiteral("~/")))
      candidates << home + folder.mid(1);
    else if (!folder.isEmpty())
      candidates << folder;
  }
  QStringList prefixes;
  for (const QString& candidate : candidates) {
    // cleanPath makes "/h/.wine/" and "/h/.wine" compare equal, so a prefix named twice is
    // searched once, at its first position.
    const QString folder = QDir::cleanPath(candidate);
    if (!prefixes.contains(folder)) prefixes << folder;
  }
  return prefixes;
}

std::optional<quint16> CommPortLookup::readFromWine(const QString& prefix) {
  const QString file = prefix + QStringLiteral("/user.reg");
  const WineDword port = readWineDword(file, RegistryStore::camfrogKey(), kPortValue);
  switch (port.status) {
    case WineDword::Status::Found:
      if (port.value == 0 || port.value > 65535) return std::nullopt;
      return static_cast<quint16>(port.value);
    case WineDword::Status::Missing: return std::nullopt;
    case WineDword::Status::Unreadable:
    case WineDword::Status::Malformed:
      // An unreadable or malformed file is warned about once per path for the life of this object,
      // although it is still tried on every lookup.
      if (!reportedFiles_.contains(file)) {
        reportedFiles_.insert(file);
        qCWarning(lcLink) << "the Wine registry file" << file
                          << "cannot be read; the Camfrog client's port is not looked up there";
      }
      return std::nullopt;
  }
  // Reached only for a status value the switch does not list.
  return std::nullopt;
}

}  // namespace zorva
