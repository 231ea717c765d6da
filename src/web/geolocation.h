#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

#include "messages/server_line_sink.h"
#include "web/offline_locator.h"
#include "web/web_post.h"

namespace zorva {

class Prompts;
class SettingsStore;
namespace platform {
class Shell;
}

// The geolocation tab without its window: asking the room server for a
// user's address ("/ip"), recognising the answer among the server lines,
// locating an address through the locator service (or, with no service set,
// the machine's own country database), and the whois and search links.
//
// The window shows locateText() and moreInfoText() (a small HTML subset with
// the <ind x="70"> indent) and flag(); it repaints on resultChanged().
class Geolocation : public QObject, public ServerLineSink {
  Q_OBJECT
 public:
  struct Bindings {
    const SettingsStore& settings;
    platform::Shell& shell;
    Prompts& prompts;
    // Says a command in the room (through the room command channel).
    std::function<void(const QString& command)> sendCommand;
  };

  explicit Geolocation(Bindings bindings, OfflineLocator offline = OfflineLocator(), QObject* parent = nullptr);

  // The button's caption for the nickname field's text.
  static QString buttonCaption(const QString& fieldText);

  // The "Get User IP" / "Geolocate this!" button: asks the room for the
  // user's address, or locates an address. Ignored (and logged) while a
  // locator request still waits for its reply.
  void getUserIp(const QString& fieldText);
  void GeolocateAddress(const QString& address);
  // Completes a pending "/ip": the answer's address goes to addressFound().
  void HandleServerLine(const QString& line) override;
  // The "Search" button: the whois search for an address, otherwise the
  // product's search page, with characters above code 255 as entities.
  void Search(const QString& fieldText);
  // A link of the labels.
  void openLink(const QString& address);

  bool pending() const { return pending_; }
  bool busy() const { return locator_.busy(); }
  QString locateText() const { return locate_; }
  QString moreInfoText() const { return moreInfo_; }
  QImage flag() const { return flag_; }
  TWebPost& locator() { return locator_; }

 Q_SIGNALS:
  // The room server named the address of the user asked for.
  void addressFound(const QString& address);
  void resultChanged();
  void busyChanged(bool busy);

 private:
  void geolocateOnline(const QString& service, const QString& address);
  void geolocateOffline(const QString& address);
  void showResult(const QString& address, const QString& name, const QString& extra);
  QString whoisLinks(const QString& address) const;

  Bindings b_;
  OfflineLocator offline_;
  TWebPost locator_;
  bool pending_ = false;
  QString locate_;
  QString moreInfo_;
  QImage flag_;
};

// Fetches a picture over HTTP, waiting (with the event loop running) at most
// `timeOutMs` for each part; a null image on any failure.
QImage fetchPicture(const QUrl& address, int timeOutMs);

}  // namespace zorva
