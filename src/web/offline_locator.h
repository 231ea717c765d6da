#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zorva {

// Where an address lies by the machine's own country database.
struct OfflineLocation {
  QString code;          // the two-letter country code, upper case
  QString name;          // the country's name
  QString databaseDate;  // when the database was built, "yyyy-MM-dd" when known
};

// Locates IPv4 addresses without any service: a GeoIP2/GeoLite2 country
// database (*.mmdb, read with libmaxminddb) in one of `folders` when there is
// one, otherwise the legacy GeoIP country database (GeoIP.dat, read with
// libgeoip) found in the same folders.
class OfflineLocator {
 public:
  // The folders searched, in order: /usr/share/GeoIP and /var/lib/GeoIP.
  static QStringList defaultFolders();
  explicit OfflineLocator(QStringList folders = defaultFolders()) : folders_(std::move(folders)) {}

  // True when some country database is installed.
  bool hasDatabase() const;
  // The country of the address; nothing for an address the database does
  // not place (private ranges, unknown blocks) or when no database is there.
  std::optional<OfflineLocation> locate(const QString& address) const;

  // The flag picture of a country from Debian's flag pictures
  // (famfamfam-flag-png); empty when there is none.
  static QString flagFile(const QString& code);

 private:
  QString maxMindFile() const;
  QString legacyFile() const;
  QStringList folders_;
};

}  // namespace zorva
