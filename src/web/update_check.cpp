/*
 * Checks for a newer program version: reads the service address from the settings, posts the
 * program's version through the one TWebPost this object holds, and splits the reply into a status
 * word and a version. A known status becomes an UpdateNotice, which is shown after an information
 * beep. If the user presses button 100, the download page opens in the browser.
 */
#include "web/update_check.h"

#include "messages/site_addresses.h"
#include "platform/shell.h"
#include "settings/settings_store.h"
#include "shared/text_helpers.h"
#include "shared/version.h"
#include "translation/catalogs.h"
#include "web/web_log.h"

namespace zorva {

// The error box goes only to the request, which shows failures there when no OnError is set.
UpdateCheck::UpdateCheck(const SettingsStore& settings, platform::Shell& shell, Prompts& errorBox,
                         UpdatePrompts& prompts)
    : settings_(settings), shell_(shell), prompts_(prompts), request_(&errorBox) {
  // The action and the 5000 ms wait are set once here; Server and Items are filled again at each
  // check.
  request_.Action = QStringLiteral("ver.php");
  request_.TimeOut = 5000;
}

QString UpdateCheck::noServiceText() { return _("No update service is set, so Zorva cannot check for updates."); }

void UpdateCheck::CheckForUpdates(bool reportAll) {
  const QString service = settings_.read(setting::siteService);
  if (service.isEmpty()) {
    if (reportAll) prompts_.showNoUpdateService(noServiceText());
    return;
  }
  // A check started while the previous post still runs its nested event loop is dropped here with
  // a warning of its own.
  if (request_.busy()) {
    qCWarning(lcWeb) << "update check ignored: the last one still waits for its reply";
    return;
  }
  request_.Server = service;
  request_.Items.clear();
  request_.Items.append({QStringLiteral("ver"), programVersion()});
  // The request itself has already logged and reported a failed post, so nothing more is shown
  // here.
  if (!request_.post()) return;
  // The reply is trimmed and split on blanks. For "UPGRADE 6.4" the words are {"UPGRADE", "6.4"},
  // and any words after the second are ignored.
  const QStringList words = SplitTokens(trimText(request_.Response), separators::kBlank);
  if (words.size() < 2) {
    qCWarning(lcWeb).noquote() << "version reply without a version dropped:" << request_.Response.left(200);
    return;
  }
  const QString& status = words.at(0);
  UpdateNotice notice;
  notice.version = words.at(1);
  notice.content = _("Your version is %1").arg(programVersion()) + QStringLiteral("\r\n") +
                   _("Latest version is %1").arg(notice.version);
  const QString download = sitePage(settings_, Site::Product, QStringLiteral("download/zorva"));
  // UPGRADE is shown whatever reportAll says. LATEST and FUTURE are shown only with reportAll and
  // otherwise return silently. Any other word is logged and dropped in both modes.
  if (status == u"UPGRADE") {
    notice.instruction = _("Status: Outdated");
    notice.content += QStringLiteral("\r\n\r\n<a href=\"") + download + QStringLiteral("/\">") + _("View changes") +
                      QStringLiteral("</a>");
    notice.upgrade = true;
  } else if (reportAll && status == u"LATEST") {
    notice.instruction = _("Status: Up to date");
  } else if (reportAll && status == u"FUTURE") {
    notice.instruction = _("Status: Testing/Beta Version?");
  } else {
    if (status != u"LATEST" && status != u"FUTURE")
      qCWarning(lcWeb).noquote() << "version reply with an unknown status dropped:" << status;
    return;
  }
  shell_.beep(platform::Beep::Information);
  // 100 is the dialog's upgrade button; 101, or 0 for a dialog closed otherwise, opens nothing.
  if (prompts_.showUpdate(notice) == 100) OpenInBrowser(shell_, download);
}

}  // namespace zorva
