#include "room/connection_panel.h"

#include <QUrl>

#include "translation/catalogs.h"

namespace zorva {
namespace panel {

QString centred(const QString& markup) {
  return QStringLiteral("<p align=\"center\">") + markup + QStringLiteral("</p>");
}

QString captioned(const QString& caption, const QString& valueMarkup) {
  return caption + QStringLiteral("<ind x=\"%1\">").arg(kPanelValueIndent) + valueMarkup + QStringLiteral("</ind>");
}

QString none() { return QStringLiteral("<i>") + _("None") + QStringLiteral("</i>"); }

QString idleStateLine() { return centred(QStringLiteral("<b>") + _("Zorva is idle") + QStringLiteral("</b>")); }
QString connectingStateLine() { return centred(QStringLiteral("<b>") + _("Connecting...") + QStringLiteral("</b>")); }
QString readyStateLine() { return centred(QStringLiteral("<b>") + _("Zorva is ready") + QStringLiteral("</b>")); }
QString waitingStateLine() { return centred(_("Waiting Camfrog...")); }

QString noClientNotice(const QString& downloadAddress) {
  // The link's address is put in by the program, not by the translation.
  return centred(QStringLiteral("<b>") + _("Start or restart Camfrog...") + QStringLiteral("</b><br>") +
                 _("Don't have Camfrog Video Chat? <a href=\"%1\">Download</a> and install it!")
                     .arg(downloadAddress.toHtmlEscaped()) +
                 QStringLiteral("<br><small>") + _("(version 6.0 v2 or higher)") + QStringLiteral("</small>"));
}

// The client's sign-on states as the notices name them, for the catalogs; the
// state itself is kept in English (room/room_state.h).
[[maybe_unused]] constexpr const char* kSignOnStateWords[] = {N_("offline"), N_("logging in")};

QString offlineNotice(const QString& signOnState) {
  return centred(_("Camfrog is now <b>%1</b>").arg(_(signOnState.toLower())) + QStringLiteral("<br>") +
                 _("Please sign on your Camfrog client or exit Zorva."));
}

QString loggingInNotice(const QString& signOnState) {
  return centred(_("Camfrog is now %1.").arg(_(signOnState.toLower())) + QStringLiteral("<br>") + _("Please wait..."));
}

QString siteLink(const QString& base, const QString& path, const QString& name) {
  return base + u'/' + path + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString nicknameLine(const QString& nickname, const QString& profileSiteAddress) {
  return captioned(_("Nickname: "), QStringLiteral("<a href=\"") + siteLink(profileSiteAddress, QString(), nickname) +
                                        QStringLiteral("\">") + nickname.toHtmlEscaped() + QStringLiteral("</a>"));
}

QString statusLine(const QString& statusName) { return captioned(_("Status: "), statusName); }
QString genderLine(const QString& genderText) { return captioned(_("Gender: "), genderText); }
QString camfrogProLine(const QString& yesNo) { return captioned(_("Camfrog Pro: "), yesNo); }

QString roomLine(const QString& roomName, const QString& roomSiteAddress) {
  if (roomName.isEmpty()) return captioned(_("Room: "), none());
  return captioned(_("Room: "), QStringLiteral("<a href=\"") +
                                    siteLink(roomSiteAddress, QStringLiteral("room-info/"), roomName) +
                                    QStringLiteral("\">") + roomName.toHtmlEscaped() + QStringLiteral("</a>"));
}

QString speakingLine(const QString& nickname) {
  return captioned(_("Speaking: "), nickname.isEmpty() ? none() : nickname.toHtmlEscaped());
}

QString userCountLine(int count) { return captioned(_("Users: "), QString::number(count)); }

QString topicLine(const QString& topic) {
  if (topic.isEmpty()) return QString();
  // Room text is shown as text: markup in a topic must not become links or tags.
  return QStringLiteral("<p align=\"left\"><small>") + topic.toHtmlEscaped() + QStringLiteral("</small></p>");
}

}  // namespace panel

void refreshOwnStatus(int statusCode, ConnectionPanel& panel) {
  struct Row {
    int code;
    const char* name;
    bool enabled;
    bool stopsAnimation;
    const char16_t* picture;
  };
  static constexpr Row kRows[] = {
      {0, N_("Online"), true, true, u"Online"},       {1, N_("Away"), true, true, u"Away"},
      {2, N_("Busy"), true, true, u"Busy"},           {3, N_("Privacy"), true, true, u"Privacy"},
      {4, N_("Invisible"), true, true, u"Invisible"}, {-2, N_("Connecting"), false, false, u"Online"},
      {-1, N_("Offline"), false, true, u"Online"},
  };
  for (const Row& row : kRows) {
    if (row.code != statusCode) continue;
    OwnStatusDisplay& d = panel.ownStatus;
    d.name = _(row.name);
    d.entriesEnabled = row.enabled;
    d.picture = QString::fromUtf16(row.picture);
    d.menuCaption = _("My Status: ") + d.name;
    d.hint = _("Camfrog status: ") + d.name;
    if (row.stopsAnimation) panel.busyAnimation = false;
    return;
  }
}

QList<OwnStatusMenuEntry> ownStatusMenuEntries() {
  return {
      {QStringLiteral("Online"), _("Online"), _("I'm available"), 1},
      {QStringLiteral("Away"), _("Away"), _("I'm away from my computer"), 4},
      {QStringLiteral("Busy"), _("Busy"), _("I'm currently busy, do not disturb"), 2},
      {QStringLiteral("Privacy"), _("Privacy"), _("I only want my friends to contact me"), 16},
      {QStringLiteral("Invisible"), _("Invisible"), _("I want authorized users to see me only"), 8},
  };
}

}  // namespace zorva
