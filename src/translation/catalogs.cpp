#include "translation/catalogs.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QtEndian>
#include <optional>

#include "translation/qt_texts.h"

Q_LOGGING_CATEGORY(lcTranslation, "zorva.translation")

namespace zorva::translation {
namespace {

// The texts of one compiled catalog (a GNU .mo file): each original text and
// its translation. Of a text with plural forms, the singular finds the first form.
using Catalog = QHash<QByteArray, QByteArray>;

constexpr quint32 kMoMagic = 0x950412de;

// Reads a .mo file written in either byte order; nothing when the file is
// missing or is not a well-formed catalog.
std::optional<Catalog> readCatalog(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.readAll();
  const auto size = static_cast<quint64>(data.size());
  const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
  if (size < 20) {
    qCWarning(lcTranslation) << "catalog" << path << "is too short; not used";
    return std::nullopt;
  }
  bool bigEndian = false;
  if (qFromLittleEndian<quint32>(bytes) != kMoMagic) {
    if (qFromBigEndian<quint32>(bytes) != kMoMagic) {
      qCWarning(lcTranslation) << "catalog" << path << "is not a compiled catalog; not used";
      return std::nullopt;
    }
    bigEndian = true;
  }
  const auto word = [&](quint64 offset) -> std::optional<quint64> {
    if (offset + 4 > size) return std::nullopt;
    return bigEndian ? qFromBigEndian<quint32>(bytes + offset) : qFromLittleEndian<quint32>(bytes + offset);
  };
  // A string of the table at `table`, entry `index`: its length and offset,
  // cut at its first NUL (a plural entry holds its forms one after another).
  const auto string = [&](quint64 table, quint64 index) -> std::optional<QByteArray> {
    const std::optional<quint64> length = word(table + 8 * index), offset = word(table + 8 * index + 4);
    if (!length || !offset || *offset + *length > size) return std::nullopt;
    QByteArray text = data.mid(static_cast<qsizetype>(*offset), static_cast<qsizetype>(*length));
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0) text.truncate(nul);
    return text;
  };
  const std::optional<quint64> revision = word(4), count = word(8), originals = word(12), translations = word(16);
  if (!revision || (*revision >> 16) > 1) {
    qCWarning(lcTranslation) << "catalog" << path << "has an unknown revision; not used";
    return std::nullopt;
  }
  Catalog catalog;
  for (quint64 i = 0; i < *count; ++i) {
    const std::optional<QByteArray> original = string(*originals, i), translation = string(*translations, i);
    if (!original || !translation) {
      qCWarning(lcTranslation) << "catalog" << path << "is cut short; not used";
      return std::nullopt;
    }
    catalog.insert(*original, *translation);
  }
  return catalog;
}

// The folder names gettext tries for one language, most specific first:
// "pt_BR.UTF-8@euro", "pt_BR.UTF-8", "pt_BR", "pt".
QByteArrayList variants(QByteArray language) {
  QByteArrayList names{language};
  for (const char cut : {'@', '.', '_'}) {
    const qsizetype at = language.indexOf(cut);
    if (at <= 0) continue;
    language.truncate(at);
    if (!names.contains(language)) names.append(language);
  }
  return names;
}

struct Selection {
  QMutex lock;
  bool selected = false;
  QString root;
  // The folders to look in, in order: each language of the choice with its variants.
  QByteArrayList folders;
  // Per domain, the catalog found for the selected language; an empty one
  // where none is found or it may not be used.
  QHash<QByteArray, Catalog> domains;
};

Selection& selection() {
  static Selection s;
  return s;
}

// The system's language as gettext reads it from the environment, as a
// LANGUAGE list: the first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that is set,
// without its encoding and modifier. On Windows, where these are seldom set,
// gettext then takes the user's display languages, and so does this.
QByteArray systemLanguage() {
  const QByteArray language = qgetenv("LANGUAGE");
  if (!language.isEmpty()) return language;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    QByteArray value = qgetenv(name);
    if (value.isEmpty()) continue;
    const qsizetype cut = value.indexOf('.') >= 0 ? value.indexOf('.') : value.indexOf('@');
    if (cut >= 0) value.truncate(cut);
    return value;
  }
#ifdef Q_OS_WIN
  // "pt-BR" names the catalog folder "pt_BR".
  QByteArrayList languages;
  for (const QString& name : QLocale::system().uiLanguages()) languages.append(name.toLatin1().replace('-', '_'));
  return languages.join(':');
#else
  return {};
#endif
}

// The catalog of `domain` in the first folder of the selection that has one.
// Caller holds the lock.
const Catalog& catalogOf(Selection& s, const char* domain) {
  const QByteArray key(domain);
  if (auto found = s.domains.constFind(key); found != s.domains.constEnd()) return *found;
  Catalog chosen;
  for (const QByteArray& folder : std::as_const(s.folders)) {
    const QString path = s.root + QLatin1Char('/') + QString::fromLocal8Bit(folder) + QStringLiteral("/LC_MESSAGES/") +
                         QString::fromLatin1(key) + QStringLiteral(".mo");
    std::optional<Catalog> catalog = readCatalog(path);
    if (!catalog) continue;
    // The catalog's header is the translation of the empty text.
    const QByteArray header = catalog->value(QByteArray());
    if (!header.isEmpty() && !header.toLower().contains("charset=utf-8"))
      qCWarning(lcTranslation) << "catalog" << path << "does not declare UTF-8; not used";
    else
      chosen = std::move(*catalog);
    break;
  }
  return *s.domains.insert(key, std::move(chosen));
}

}  // namespace

void selectLanguage(const QString& localeRoot, const QString& code) {
  const QByteArray language = code.isEmpty() ? systemLanguage() : code.toUtf8();
  if (language.isEmpty() || language == "C" || language == "POSIX") {
    deselectLanguage();
    return;
  }
  // The choice stays inside the program: the environment that the browser,
  // the mail program and every process the program starts inherit is left
  // as it is.
  QByteArrayList folders;
  for (const QByteArray& entry : language.split(':'))
    if (!entry.isEmpty())
      for (const QByteArray& name : variants(entry))
        if (!folders.contains(name)) folders.append(name);
  {
    Selection& s = selection();
    const QMutexLocker locker(&s.lock);
    s.root = localeRoot;
    s.folders = folders;
    s.domains.clear();
    s.selected = true;
  }
  translateQtTexts();
}

void deselectLanguage() {
  Selection& s = selection();
  const QMutexLocker locker(&s.lock);
  s.selected = false;
  s.folders.clear();
  s.domains.clear();
}

bool languageSelected() {
  Selection& s = selection();
  const QMutexLocker locker(&s.lock);
  return s.selected;
}

QString translate(const char* domain, const QString& text) {
  Selection& s = selection();
  const QMutexLocker locker(&s.lock);
  if (!s.selected || text.isEmpty()) return text;
  const Catalog& catalog = catalogOf(s, domain);
  const auto found = catalog.constFind(text.toUtf8());
  if (found == catalog.constEnd() || found->isEmpty()) return text;
  return QString::fromUtf8(*found);
}

}  // namespace zorva::translation

namespace zorva {

QString _(const char* text) { return translation::translate(translation::kDefaultDomain, QString::fromUtf8(text)); }
QString _(const QString& text) { return translation::translate(translation::kDefaultDomain, text); }

}  // namespace zorva
