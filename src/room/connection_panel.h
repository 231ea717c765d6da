#pragma once

#include <QList>
#include <QString>

namespace zorva {

// The connection tab of the main window as data: the window draws these lines
// and flags, the link and the inbound dispatch write them.
//
// Lines are written in the small markup the window's labels draw:
//   <p align="center">...</p>   a centred paragraph (align="left": left-aligned)
//   <b>, <i>, <small>            bold, italics, small type
//   <br>                         a line break
//   <a href="address">text</a>   a link opened in the default browser
//   <ind x="70">...</ind>        the enclosed text starts 70 pixels from the line's start
//   <img src="name">             a picture by name

// What the own-status controls show (status buttons, status submenu, hints).
struct OwnStatusDisplay {
  QString name;                 // "Online" ... "Connecting", "Offline"
  bool entriesEnabled = false;  // the five entries of the status submenu
  QString picture;              // status picture name, shared by every status button
  QString menuCaption;          // "My Status: " + name
  QString hint;                 // "Camfrog status: " + name
};

struct ConnectionPanel {
  enum class TabPicture { Disconnected, Male, Female };
  enum class Page { Camfrog, Room };

  QString stateLine;
  // The lines of the "Camfrog" page. The first holds the nickname once signed
  // on, and the sign-on notice while signed off or signing on, when the other
  // three are empty.
  QString nicknameOrNoticeLine;
  QString statusLine;
  QString genderLine;
  QString camfrogProLine;
  // The lines of the "Room" page.
  QString roomLine;
  QString speakingLine;
  QString userCountLine;
  QString topicLine;

  bool pagerVisible = true;  // the small pager with the "Camfrog" and "Room" pages
  Page pagerPage = Page::Camfrog;
  TabPicture tabPicture = TabPicture::Disconnected;
  bool busyAnimation = false;
  bool noClientNoticeVisible = false;
  // The operator, owner, ban-list and geolocation tabs.
  bool moderationTabsEnabled = false;
  OwnStatusDisplay ownStatus;
};

// The indent, in pixels, at which the values of the caption lines start.
inline constexpr int kPanelValueIndent = 70;

namespace panel {

QString centred(const QString& markup);
// "Caption: " followed by the value at the panel's value indent.
QString captioned(const QString& caption, const QString& valueMarkup);
QString none();  // "None" in italics

QString idleStateLine();        // "Zorva is idle"
QString connectingStateLine();  // "Connecting..."
QString readyStateLine();       // "Zorva is ready"
QString waitingStateLine();     // "Waiting Camfrog..."
// "Start or restart Camfrog..." with the download link.
QString noClientNotice(const QString& downloadAddress);

// The first line of the "Camfrog" page and the room line while signed off or signing on.
QString offlineNotice(const QString& signOnState);
QString loggingInNotice(const QString& signOnState);

QString nicknameLine(const QString& nickname, const QString& profileSiteAddress);
QString statusLine(const QString& statusName);
QString genderLine(const QString& genderText);
QString camfrogProLine(const QString& yesNo);
QString roomLine(const QString& roomName, const QString& roomSiteAddress);  // empty room: "None"
QString speakingLine(const QString& nickname);                              // empty: "None"
QString userCountLine(int count);
QString topicLine(const QString& topic);  // empty topic: empty line

// The link address of a page under a site's base address; the last part is
// percent-encoded so a nickname or room name cannot break out of the link.
QString siteLink(const QString& base, const QString& path, const QString& name);

}  // namespace panel

// Updates the own-status display from the own status code. The busy
// animation stops for every code but -2 (connecting), which leaves it alone.
// Codes outside -2 .. 4 change nothing.
void refreshOwnStatus(int statusCode, ConnectionPanel& panel);

// The own-status submenu: title, one-line note and the value passed to the
// client's status request.
struct OwnStatusMenuEntry {
  QString picture;  // the picture's name, the English status name
  QString title;
  QString note;
  int value;
};
QList<OwnStatusMenuEntry> ownStatusMenuEntries();

}  // namespace zorva
