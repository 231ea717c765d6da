/*
 * Finds where a user or address is: a nickname goes to the room as an /ip command whose answer is
 * caught while pending_ is set, and an address is located through the configured locator service
 * or, with none set, the local country database. Each lookup rebuilds the panel's HTML, whois
 * links and flag, then emits resultChanged.
 */
#include "web/geolocation.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "messages/site_addresses.h"
#include "platform/shell.h"
#include "settings/settings_store.h"
#include "shared/text_helpers.h"
#include "translation/catalogs.h"
#include "web/web_log.h"

namespace zorva {

namespace {

// Shown while a lookup waits for its reply, and when it gets none.
QString geolocatingText() {
  return QStringLiteral("<p align=\"right\"><b>") + _("Geolocating...") + QStringLiteral("</b><br>") +
         _("Please wait...") + QStringLiteral("</p>");
}
QString failedText() {
  return _("Connection with IP locator server timed out.") + QStringLiteral("<br>") + _("Please try later.");
}

QString link(const QString& address, const QString& caption) {
  return QStringLiteral("<a href=\"") + address + QStringLiteral("\">") + caption + QStringLiteral("</a>");
}

}  // namespace

Geolocation::Geolocation(Bindings bindings, OfflineLocator offline, QObject* parent)
    : QObject(parent), b_(std::move(bindings)), offline_(std::move(offline)), locator_(&b_.prompts) {
  // Each lookup posts to this action on the service read at that time; TimeOut is in milliseconds,
  // as it is also handed to fetchPicture for the flag.
  locator_.Action = QStringLiteral("ip2c/locate.php");
  locator_.TimeOut = 5000;
}

QString Geolocation::buttonCaption(const QString& fieldText) {
  return IsIpAddress(fieldText) ? _("Geolocate this!") : _("Get User IP");
}

void Geolocation::getUserIp(const QString& fieldText) {
  const QString field = trimText(fieldText);
  // Anything that is not an address is taken as a nickname; pending_ makes HandleServerLine watch
  // for the room's answer.
  if (!IsIpAddress(field)) {
    pending_ = true;
    b_.sendCommand(QStringLiteral("/ip ") + field);
    return;
  }
  GeolocateAddress(field);
}

void Geolocation::HandleServerLine(const QString& line) {
  // Lines are ignored unless an /ip request waits, so ordinary room talk never produces an
  // address.
  if (!pending_) return;
  const QString trimmed = trimText(line);
  if (trimmed == u"User not found!") {
    pending_ = false;
    return;
  }
  const QStringList tokens = SplitTokens(trimmed, separators::kBlankCommaColon);
  // A four-token answer starting with User carries the address as its last token; any other line
  // leaves the request pending.
  if (tokens.size() == 4 && tokens.first() == u"User") {
    pending_ = false;
    emit addressFound(tokens.at(3));
  }
}

void Geolocation::GeolocateAddress(const QString& address) {
  // Only one locator request at a time: a second one is dropped, not queued.
  if (locator_.busy()) {
    qCWarning(lcWeb).noquote() << "geolocation of" << address << "ignored: the last one still waits for its reply";
    return;
  }
  // Clearing pending_ drops any /ip answer still expected, and the reset plus resultChanged shows
  // the waiting text before the lookup starts.
  pending_ = false;
  locator_.Items.clear();
  flag_ = QImage();
  locate_ = geolocatingText();
  moreInfo_.clear();
  emit resultChanged();
  const QString service = b_.settings.read(setting::siteService);
  if (service.isEmpty()) {
    geolocateOffline(address);
  } else {
    geolocateOnline(service, address);
  }
}

void Geolocation::geolocateOnline(const QString& service, const QString& address) {
  locator_.Server = service;
  locator_.Items.append({QStringLiteral("ipinfo"), address});
  // busyChanged brackets the post, which returns with the reply already in Response.
  emit busyChanged(true);
  const bool posted = locator_.post();
  emit busyChanged(false);
  if (!posted) {
    locate_ = failedText();
    emit resultChanged();
    return;
  }
  const QStringList parts = SplitTokens(trimText(locator_.Response), separators::kBar);
  // The reply is address|code|name: the code picks the flag picture, the name is shown as the
  // country. Any other shape is logged and the waiting text stays.
  if (parts.size() != 3) {
    qCWarning(lcWeb).noquote() << "locator reply without three parts dropped:" << locator_.Response.left(200);
    return;
  }
  showResult(parts.at(0), parts.at(2), QString());
  flag_ = fetchPicture(QUrl(service + QStringLiteral("/ip2c/flags/") + parts.at(1).toLower() + QStringLiteral(".gif")),
                       locator_.TimeOut);
  // Emitted once, after the flag is fetched, so the text and the flag appear together.
  emit resultChanged();
}

void Geolocation::geolocateOffline(const QString& address) {
  if (!offline_.hasDatabase()) {
    locate_ = _("No IP locator service is set and no country database is installed.");
    emit resultChanged();
    return;
  }
  const std::optional<OfflineLocation> found = offline_.locate(address);
  // An unplaced address still gets its result lines and whois links, with an unknown country.
  if (!found) {
    qCWarning(lcWeb).noquote() << "the country database does not place" << address;
    showResult(address, _("unknown (a private or unlisted address)"), QString());
    emit resultChanged();
    return;
  }
  const QString source = found->databaseDate.isEmpty()
                             ? _("From the country database on this computer")
                             : _("From the country database of %1 on this computer").arg(found->databaseDate);
  showResult(address, found->name, QStringLiteral("<br><small>") + source + QStringLiteral("</small>"));
  if (const QString file = OfflineLocator::flagFile(found->code); !file.isEmpty()) flag_ = QImage(file);
  emit resultChanged();
}

void Geolocation::showResult(const QString& address, const QString& name, const QString& extra) {
  locate_ = QStringLiteral("<b>") + _("IP address:") + QStringLiteral("</b><ind x=\"70\">") + address +
            QStringLiteral("<br><b>") + _("Country:") + QStringLiteral("</b><ind x=\"70\">") + name + extra;
  moreInfo_ = whoisLinks(address);
}

// Two links: the first site joined to the address by a slash, the second by /whois/, each
// captioned by its own name setting.
QString Geolocation::whoisLinks(const QString& address) const {
  return _("More info:") + QStringLiteral("<br>") +
         link(b_.settings.read(setting::siteWhois1) + u'/' + address, b_.settings.read(setting::siteWhois1Name)) +
         QStringLiteral("<br>") +
         link(b_.settings.read(setting::siteWhois2) + QStringLiteral("/whois/") + address,
              b_.settings.read(setting::siteWhois2Name));
}

void Geolocation::Search(const QString& fieldText) {
  const QString text = trimText(fieldText);
  if (text.isEmpty()) return;
  const QString encoded = EncodeEntities(text);
  // Both searches use the entity-encoded text; an address goes to the whois search, anything else
  // to the product site's ?s= query.
  if (IsIpAddress(text)) {
    OpenInBrowser(b_.shell, b_.settings.read(setting::siteWhoisSearch) + u'/' + encoded);
  } else {
    OpenInBrowser(b_.shell, siteAddress(b_.settings, Site::Product) + QStringLiteral("/?s=") + encoded);
  }
}

void Geolocation::openLink(const QString& address) { OpenInBrowser(b_.shell, address); }

// Uses its own manager and runs a local event loop only while the reply is unfinished; the reply
// is deleted before the manager leaves scope, and an error or undecodable data gives a null image.
QImage fetchPicture(const QUrl& address, int timeOutMs) {
  QNetworkAccessManager network;
  QNetworkRequest request(address);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zorva6"));
  if (timeOutMs > 0) request.setTransferTimeout(timeOutMs);
  QNetworkReply* reply = network.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  QImage picture;
  if (reply->error() == QNetworkReply::NoError) {
    picture.loadFromData(reply->readAll());
    if (picture.isNull()) qCWarning(lcWeb).noquote() << "the picture at" << address.toString() << "is no picture";
  } else {
    qCWarning(lcWeb).noquote() << "cannot fetch the picture at" << address.toString() << ":" << reply->errorString();
  }
  delete reply;
  return picture;
}

}  // namespace zorva
