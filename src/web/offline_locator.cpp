/*
 * Looks up an address's country in a database on disk, with no network. locate prefers a GeoIP2
 * .mmdb file from any searched folder over a legacy GeoIP.dat, opening the chosen file for each
 * lookup and closing it afterwards, and fills in code, name and build date. flagFile maps a
 * country code to a system flag picture.
 */
#include "web/offline_locator.h"

#include <GeoIP.h>
#include <maxminddb.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "web/web_log.h"

namespace zorva {

namespace {

// The country code and English name from a GeoIP2 country database.
std::optional<OfflineLocation> locateMaxMind(const QString& file, const QString& address) {
  MMDB_s db;
  // The database is memory-mapped for this one lookup and closed before returning on every path
  // after a successful open.
  if (MMDB_open(QFile::encodeName(file).constData(), MMDB_MODE_MMAP, &db) != MMDB_SUCCESS) {
    qCWarning(lcWeb).noquote() << "cannot open the country database" << file;
    return std::nullopt;
  }
  std::optional<OfflineLocation> found;
  int gaiError = 0, mmdbError = 0;
  MMDB_lookup_result_s result = MMDB_lookup_string(&db, address.toLatin1().constData(), &gaiError, &mmdbError);
  // The address must parse, the lookup must succeed and the database must hold an entry for it.
  if (gaiError == 0 && mmdbError == MMDB_SUCCESS && result.found_entry) {
    MMDB_entry_data_s code, name;
    const bool hasCode = MMDB_get_value(&result.entry, &code, "country", "iso_code", nullptr) == MMDB_SUCCESS &&
                         code.has_data && code.type == MMDB_DATA_TYPE_UTF8_STRING;
    const bool hasName = MMDB_get_value(&result.entry, &name, "country", "names", "en", nullptr) == MMDB_SUCCESS &&
                         name.has_data && name.type == MMDB_DATA_TYPE_UTF8_STRING;
    // An entry without a country code yields nothing; a missing English name falls back to the
    // code.
    if (hasCode) {
      OfflineLocation location;
      location.code = QString::fromUtf8(code.utf8_string, code.data_size).toUpper();
      location.name = hasName ? QString::fromUtf8(name.utf8_string, name.data_size) : location.code;
      // The build time is in seconds since the epoch, turned into a UTC date in yyyy-MM-dd form.
      location.databaseDate = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(db.metadata.build_epoch), Qt::UTC)
                                  .date()
                                  .toString(Qt::ISODate);
      found = location;
    }
  }
  MMDB_close(&db);
  return found;
}

// The legacy country database: its info line carries the build date ("GEO-106FREE 20191224 Build 1 ...").
std::optional<OfflineLocation> locateLegacy(const QString& file, const QString& address) {
  GeoIP* db = GeoIP_open(QFile::encodeName(file).constData(), GEOIP_STANDARD | GEOIP_SILENCE);
  if (!db) {
    qCWarning(lcWeb).noquote() << "cannot open the country database" << file;
    return std::nullopt;
  }
  std::optional<OfflineLocation> found;
  const int id = GeoIP_id_by_addr(db, address.toLatin1().constData());
  // Only positive ids are taken as a location.
  if (id > 0) {
    OfflineLocation location;
    location.code = QString::fromLatin1(GeoIP_code_by_id(id)).toUpper();
    // Switched to UTF-8 before reading the name so QString::fromUtf8 decodes it correctly.
    GeoIP_set_charset(db, GEOIP_CHARSET_UTF8);
    location.name = QString::fromUtf8(GeoIP_country_name_by_id(db, id));
    if (char* info = GeoIP_database_info(db)) {
      // The first standalone run of eight digits is split 4-2-2 into yyyy-MM-dd; without one the
      // date stays empty.
      static const QRegularExpression date(QStringLiteral("\\b(\\d{4})(\\d{2})(\\d{2})\\b"));
      const QRegularExpressionMatch m = date.match(QString::fromLatin1(info));
      if (m.hasMatch()) location.databaseDate = m.captured(1) + u'-' + m.captured(2) + u'-' + m.captured(3);
      // The info string is released with free once parsed.
      free(info);
    }
    // "--" and the like are no country.
    if (location.code.size() == 2 && location.code.at(0).isLetter()) found = location;
  }
  GeoIP_delete(db);
  return found;
}

}  // namespace

QStringList OfflineLocator::defaultFolders() {
  return {QStringLiteral("/usr/share/GeoIP"), QStringLiteral("/var/lib/GeoIP")};
}

QString OfflineLocator::maxMindFile() const {
  for (const QString& folder : folders_) {
    // The first .mmdb whose name contains ountry, in name order, from the first folder that has
    // one.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*ountry*.mmdb")}, QDir::Files, QDir::Name);
    if (!files.isEmpty()) return folder + u'/' + files.first();
  }
  return QString();
}

QString OfflineLocator::legacyFile() const {
  for (const QString& folder : folders_) {
    const QString file = folder + QStringLiteral("/GeoIP.dat");
    if (QFileInfo::exists(file)) return file;
  }
  return QString();
}

// Both folder searches run again on each call; nothing is cached.
bool OfflineLocator::hasDatabase() const { return !maxMindFile().isEmpty() || !legacyFile().isEmpty(); }

std::optional<OfflineLocation> OfflineLocator::locate(const QString& address) const {
  if (const QString file = maxMindFile(); !file.isEmpty()) return locateMaxMind(file, address);
  if (const QString file = legacyFile(); !file.isEmpty()) return locateLegacy(file, address);
  qCWarning(lcWeb) << "no country database is installed; the address cannot be located";
  return std::nullopt;
}

QString OfflineLocator::flagFile(const QString& code) {
  // The code is lower-cased for the file name, so DE looks for de.png.
  const QString file = QStringLiteral("/usr/share/flags/countries/16x11/%1.png").arg(code.toLower());
  return QFileInfo::exists(file) ? file : QString();
}

}  // namespace zorva
