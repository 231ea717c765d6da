/*
 * Downloads the RSS feed named in settings and turns its first two channel items into HTML for the
 * news panel. fetch starts one asynchronous request on a manager made at first use and keeps it in
 * running_ so a newer fetch can cancel it; finished parses the body with newsHtml and emits
 * newsReady, empty on any failure.
 */
#include "web/news_feed.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QXmlStreamReader>

#include "settings/settings_store.h"
#include "web/web_log.h"

namespace zorva {

namespace {

struct NewsItem {
  QString title, link, description;
};

QString itemHtml(const NewsItem& item) {
  return QStringLiteral("<br><p><font size=\"+1\"><a href=\"") + item.link.toHtmlEscaped() + QStringLiteral("\">") +
         item.title.toHtmlEscaped() + QStringLiteral("</a></font>") + item.description + QStringLiteral("</p><br>");
}

}  // namespace

QString newsHtml(const QByteArray& feed) {
  QXmlStreamReader xml(feed);
  QString html;
  int depth = 0;           // of the element being read: 1 the document element, 2 the channel, ...
  bool inChannel = false;  // inside the document element's first child
  bool channelSeen = false;
  int items = 0;
  NewsItem item;
  bool inItem = false;
  // Parsing stops after two items; the rest of the feed is never read.
  while (!xml.atEnd() && items < 2) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      // Only the first element under the document element counts as the channel; items in later
      // siblings are skipped.
      if (depth == 2 && !channelSeen) {
        channelSeen = inChannel = true;
      } else if (depth == 3 && inChannel && xml.name() == u"item") {
        inItem = true;
        item = NewsItem();
      } else if (depth == 4 && inItem) {
        const QString name = xml.name().toString();
        // With <rss><channel><item><title> the depth reaches 4 at title, whose whole text, markup
        // included, is read in one call.
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        --depth;  // readElementText consumed the end of the element
        if (xml.hasError()) break;
        if (name == u"title") item.title = text;
        if (name == u"link") item.link = text;
        if (name == u"description") item.description = text;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == 3 && inItem) {
        html += itemHtml(item);
        ++items;
        inItem = false;
      }
      if (depth == 2) inChannel = false;
      --depth;
    } else if (token == QXmlStreamReader::Characters && depth == 0 && !xml.isWhitespace()) {
      break;
    }
  }
  // A premature end only means the feed was cut short; other errors are logged with their line.
  if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
    qCWarning(lcWeb).noquote() << "the news feed breaks off at line" << xml.lineNumber() << ":" << xml.errorString();
  else if (xml.hasError())
    qCWarning(lcWeb) << "the news feed ends early";
  return html;
}

NewsFeed::NewsFeed(const SettingsStore& settings, QObject* parent)
    : QObject(parent), settings_(settings) {}

void NewsFeed::fetch() {
  if (running_) {
    // Disconnecting first keeps the aborted reply's finished signal from reaching finished and
    // emitting an empty newsReady.
    running_->disconnect(this);
    running_->abort();
    running_->deleteLater();
  }
  const QString address = settings_.read(setting::siteNewsFeed);
  if (address.isEmpty()) {
    // Deferred so newsReady always arrives after fetch returns, as it does for a download.
    QTimer::singleShot(0, this, [this] { emit newsReady(QString()); });
    return;
  }
  QNetworkRequest request{QUrl(address)};
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zorva6"));
  if (timeOutMs_ > 0) request.setTransferTimeout(timeOutMs_);
  if (!network_) network_ = new QNetworkAccessManager(this);
  QNetworkReply* reply = network_->get(request);
  running_ = reply;
  connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void NewsFeed::finished(QNetworkReply* reply) {
  // deleteLater because the reply is still read below; running_ is cleared only if no newer fetch
  // has replaced it.
  reply->deleteLater();
  if (running_ == reply) running_ = nullptr;
  if (reply->error() != QNetworkReply::NoError) {
    qCWarning(lcWeb).noquote() << "cannot download the news feed" << reply->url().toString() << ":"
                               << reply->errorString();
    emit newsReady(QString());
    return;
  }
  emit newsReady(newsHtml(reply->readAll()));
}

}  // namespace zorva
