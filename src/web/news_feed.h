#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace zorva {

class SettingsStore;

// The news panel's HTML for an RSS feed: the first two items of the channel
// (the document element's first child), each as
// "<br><p><font size="+1"><a href="LINK">TITLE</a></font>DESCRIPTION</p><br>".
// The description is the feed's HTML and stays as it is; the title and the
// link are escaped. A feed that breaks off keeps the items read before.
QString newsHtml(const QByteArray& feed);

// Downloads the news feed (setting `site_news_feed`) into memory and reports
// its HTML with newsReady(); the HTML is empty when no feed is set or the
// download failed. A fetch while one runs replaces it.
class NewsFeed : public QObject {
  Q_OBJECT
 public:
  explicit NewsFeed(const SettingsStore& settings, QObject* parent = nullptr);

  void fetch();
  // The longest wait for each part of the download, in milliseconds.
  void setTimeOut(int ms) { timeOutMs_ = ms; }

 Q_SIGNALS:
  void newsReady(const QString& html);

 private:
  void finished(QNetworkReply* reply);

  const SettingsStore& settings_;
  QNetworkAccessManager* network_ = nullptr;  // made at the first download
  QPointer<QNetworkReply> running_;
  int timeOutMs_ = 5000;
};

}  // namespace zorva
