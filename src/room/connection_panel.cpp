#include "room/connection_panel.h"

#include <QUrl>

namespace zorva {
namespace panel {

QString centred(const QString& markup) {
  return QStringLiteral("<p align=\"center\">") + markup + QStringLiteral("</p>");
}

QString captioned(const QString& caption, const QString& valueMarkup) {
  return caption + QStringLiteral("<ind x=\"%1\">").arg(kPanelValueIndent) + valueMarkup + QStringLiteral("</ind>");
}

QString none() { return QStringLiteral("<i>None</i>"); }

QString idleStateLine() { return centred(QStringLiteral("<b>Zorva is idle</b>")); }
QString connectingStateLine() { return centred(QStringLiteral("<b>Connecting...</b>")); }
QString readyStateLine() { return centred(QStringLiteral("<b>Zorva is ready</b>")); }
QString waitingStateLine() { return centred(QStringLiteral("Waiting Camfrog...")); }

QString noClientNotice(const QString& downloadAddress) {
  return centred(QStringLiteral("<b>Start or restart Camfrog...</b><br>Don't have Camfrog Video Chat? <a href=\"") +
                 downloadAddress +
                 QStringLiteral("\">Download</a> and install it!<br><small>(version 6.0 v2 or higher)</small>"));
}

QString offlineNotice(const QString& signOnState) {
  return centred(QStringLiteral("Camfrog is now <b>") + signOnState.toLower() +
                 QStringLiteral("</b><br>Please sign on your Camfrog client or exit Zorva."));
}

QString loggingInNotice(const QString& signOnState) {
  return centred(QStringLiteral("Camfrog is now ") + signOnState.toLower() + QStringLiteral(".<br>Please wait..."));
}

QString siteLink(const QString& base, const QString& path, const QString& name) {
  return base + u'/' + path + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString nicknameLine(const QString& nickname, const QString& profileSiteAddress) {
  return captioned(QStringLiteral("Nickname: "),
                   QStringLiteral("<a href=\"") + siteLink(profileSiteAddress, QString(), nickname) +
                       QStringLiteral("\">") + nickname.toHtmlEscaped() + QStringLiteral("</a>"));
}

QString statusLine(const QString& statusName) { return captioned(QStringLiteral("Status: "), statusName); }
QString genderLine(const QString& genderText) { return captioned(QStringLiteral("Gender: "), genderText); }
QString camfrogProLine(const QString& yesNo) { return captioned(QStringLiteral("Camfrog Pro: "), yesNo); }

QString roomLine(const QString& roomName, const QString& roomSiteAddress) {
  if (roomName.isEmpty()) return captioned(QStringLiteral("Room: "), none());
  return captioned(QStringLiteral("Room: "),
                   QStringLiteral("<a href=\"") + siteLink(roomSiteAddress, QStringLiteral("room-info/"), roomName) +
                       QStringLiteral("\">") + roomName.toHtmlEscaped() + QStringLiteral("</a>"));
}

QString speakingLine(const QString& nickname) {
  return captioned(QStringLiteral("Speaking: "), nickname.isEmpty() ? none() : nickname.toHtmlEscaped());
}

QString userCountLine(int count) { return captioned(QStringLiteral("Users: "), QString::number(count)); }

QString topicLine(const QString& topic) {
  if (topic.isEmpty()) return QString();
  // Room text is shown as text: markup in a topic must not become links or tags.
  return QStringLiteral("<p align=\"left\"><small>") + topic.toHtmlEscaped() + QStringLiteral("</small></p>");
}

}  // namespace panel

void refreshOwnStatus(int statusCode, ConnectionPanel& panel) {
  struct Row {
    int code;
    const char16_t* name;
    bool enabled;
    bool stopsAnimation;
    const char16_t* picture;
  };
  static constexpr Row kRows[] = {
      {0, u"Online", true, true, u"Online"},       {1, u"Away", true, true, u"Away"},
      {2, u"Busy", true, true, u"Busy"},           {3, u"Privacy", true, true, u"Privacy"},
      {4, u"Invisible", true, true, u"Invisible"}, {-2, u"Connecting", false, false, u"Online"},
      {-1, u"Offline", false, true, u"Online"},
  };
  for (const Row& row : kRows) {
    if (row.code != statusCode) continue;
    OwnStatusDisplay& d = panel.ownStatus;
    d.name = QString::fromUtf16(row.name);
    d.entriesEnabled = row.enabled;
    d.picture = QString::fromUtf16(row.picture);
    d.menuCaption = QStringLiteral("My Status: ") + d.name;
    d.hint = QStringLiteral("Camfrog status: ") + d.name;
    if (row.stopsAnimation) panel.busyAnimation = false;
    return;
  }
}

QList<OwnStatusMenuEntry> ownStatusMenuEntries() {
  return {
      {QStringLiteral("Online"), QStringLiteral("I'm available"), 1},
      {QStringLiteral("Away"), QStringLiteral("I'm away from my computer"), 4},
      {QStringLiteral("Busy"), QStringLiteral("I'm currently busy, do not disturb"), 2},
      {QStringLiteral("Privacy"), QStringLiteral("I only want my friends to contact me"), 16},
      {QStringLiteral("Invisible"), QStringLiteral("I want authorized users to see me only"), 8},
  };
}

}  // namespace zorva
