/*
 * Builds a row of menu buttons (Warn, Kick, Punish, Ban, Mic Control, Quick Ads) whose menus are
 * emptied and refilled by menuFor each time a button asks for one. The fillers draw on the reason
 * pack, the quick ads and the settings. Each action reads the target again when it is triggered,
 * trimmed from the nickname callback, and passes it with a reason or ad index to ModerationEntries
 * or QuickAds. Settings decide whether Ban is visible, whether hints show and whether ban entries
 * open reason submenus; cloud rooms get nickname bans only.
 */
#include "ui/operator_tab.h"

#include <QActionGroup>
#include <QCursor>
#include <QGridLayout>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "moderation/moderation_entries.h"
#include "moderation/quick_ads.h"
#include "moderation/reason_pack.h"
#include "settings/settings_store.h"
#include "shared/text_helpers.h"
#include "ui/menu_button.h"
#include "ui/menu_captions.h"

#include "translation/catalogs.h"

namespace zorva {

namespace {
using BanKind = ModerationEntries::BanKind;
}  // namespace

OperatorTab::OperatorTab(ModerationEntries& entries, QuickAds& ads, const ReasonPack& pack, SettingsStore& settings,
                         bool cloud, std::function<QString()> nicknameText, QWidget* parent)
    : QWidget(parent),
      entries_(entries),
      ads_(ads),
      pack_(pack),
      settings_(settings),
      cloud_(cloud),
      nicknameText_(std::move(nicknameText)) {
  auto* grid = new QGridLayout(this);
  grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  addButton(QStringLiteral("warn"), QStringLiteral("Warn"), QStringLiteral("Warn"),
            QStringLiteral("Inform user about a room rule."));
  addButton(QStringLiteral("kick"), QStringLiteral("Kick"), QStringLiteral("Kick"),
            QStringLiteral("Kick user out of the room."));
  addButton(QStringLiteral("punish"), QStringLiteral("Punish"), QStringLiteral("Punish"),
            QStringLiteral("Temporarily disable a user from accessing the room."));
  addButton(QStringLiteral("ban"), QStringLiteral("Ban"), QStringLiteral("Ban"),
            QStringLiteral("Deny room access to user."));
  // Mic Control has no text caption; it shows a standard icon instead.
  QToolButton* mic = addButton(QStringLiteral("mic"), QString(), QStringLiteral("Mic Control"),
                               QStringLiteral("Control the microphone of the selected user(s)."));
  setStandardIconWhenShown(mic, QStyle::SP_MediaVolume);
  addButton(QStringLiteral("ads"), QStringLiteral("Quick Ads"), QStringLiteral("Quick Ads"),
            QStringLiteral("Send preset message to the room."));
  // The buttons are placed in one row in the order they were created.
  int column = 0;
  for (QToolButton* button : buttons_) grid->addWidget(button, 0, column++);
  // Settings are applied last, because they look up buttons that must already exist.
  applySettings();
}

QToolButton* OperatorTab::addButton(const QString& name, const QString& caption, const QString& hintTitle,
                                    const QString& note) {
  // The button asks menuFor for its menu by its own object name.
  QToolButton* button =
      makeMenuButton(this, name, caption, hintTitle, note, [this](const QString& n) { return menuFor(n); });
  buttons_.append(button);
  return button;
}

// findChild looks the button up by object name and gives nullptr for a name that was never added.
QToolButton* OperatorTab::button(const QString& name) const { return findChild<QToolButton*>(name); }

void OperatorTab::applySettings() {
  // Ban is shown only when the opplus setting is on.
  button(QStringLiteral("ban"))->setVisible(settings_.read(setting::opplus));
  const bool hints = settings_.read(setting::showhints);
  applyHints(buttons_, hints);
}

// With no callback the target is empty, so only Warn and Quick Ads give a menu.
QString OperatorTab::target() const { return trimText(nicknameText_ ? nicknameText_() : QString()); }

QMenu* OperatorTab::menuFor(const QString& name) {
  QToolButton* b = button(name);
  QMenu* menu = buttonMenu(b);
  // Every button but Warn and Quick Ads needs somebody in the nickname box.
  if (target().isEmpty() && name != QStringLiteral("warn") && name != QStringLiteral("ads")) return nullptr;
  menu->clear();
  menu->setSeparatorsCollapsible(false);  // a menu may open with its "-" when the pack is empty
  // QMenu::clear removes actions but not submenu widgets, so submenus left from the previous
  // filling would pile up. They are deleted once control returns to the event loop.
  for (QMenu* old : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
  // Exactly one filler runs for each known name; an unknown name gets a cleared, empty menu.
  if (name == QStringLiteral("warn")) fillWarn(menu);
  if (name == QStringLiteral("kick")) fillKick(menu);
  if (name == QStringLiteral("punish")) fillPunish(menu);
  if (name == QStringLiteral("ban")) fillBan(menu);
  if (name == QStringLiteral("mic")) fillMic(menu);
  if (name == QStringLiteral("ads")) fillAds(menu);
  return menu;
}

void OperatorTab::fillWarn(QMenu* menu) {
  // Warn also opens with an empty box, then offering only the method submenu and Cancel.
  if (!target().isEmpty()) {
    for (int i = 0; i < pack_.reasons().size(); ++i)
      menu->addAction(pack_.reasons()[i].menu, this, [this, i] { entries_.warn(target(), i); });
    menu->addSeparator();
  }
  QMenu* method = addCaptionedMenu(menu, _("Switch method\\nChange warning send method"));
  auto* group = new QActionGroup(method);
  const QString captions[] = {_("Public\\nVisible in room"), _("Private\\nVia private message (/msg)"),
                              _("Private + Team Info\\nVia private message (/msg)\\nthen inform moderators")};
  // The three captions correspond to methods 0, 1 and 2; if the current method is outside that
  // range, no method is checked.
  const int current = entries_.warnMethod();
  for (int i = 0; i < 3; ++i) {
    QAction* action = addCaptionedAction(method, captions[i]);
    action->setCheckable(true);
    action->setChecked(i == current);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, i] { entries_.setWarnMethod(i); });
  }
  // Cancel has no handler; choosing it only closes the menu.
  menu->addAction(_("Cancel"));
}

void OperatorTab::fillKick(QMenu* menu) {
  for (int i = 0; i < pack_.reasons().size(); ++i)
    menu->addAction(pack_.reasons()[i].menu, this, [this, i] { entries_.kick(target(), i); });
  menu->addSeparator();
  menu->addAction(_("No Reason"), this, [this] { entries_.kickNoReason(target()); });
  connect(addCaptionedAction(menu, _("Custom...\\nType a reason manually")), &QAction::triggered, this,
          [this] { entries_.kickCustom(target()); });
  menu->addSeparator();
  menu->addAction(_("Cancel"));
}

void OperatorTab::fillPunish(QMenu* menu) {
  for (int i = 0; i < pack_.reasons().size(); ++i)
    menu->addAction(pack_.reasons()[i].menu, this, [this, i] { entries_.punish(target(), i); });
  menu->addSeparator();
  menu->addAction(_("No Reason"), this, [this] { entries_.punishNoReason(target()); });
  connect(addCaptionedAction(menu, _("Custom...\\nType a reason manually")), &QAction::triggered, this,
          [this] { entries_.punishCustom(target()); });
  menu->addSeparator();
  menu->addAction(_("Unpunish"), this, [this] { entries_.unpunish(target()); });
  menu->addSeparator();
  menu->addAction(_("Cancel"));
}

void OperatorTab::fillBan(QMenu* menu) {
  // Reason submenus appear when either the kick or the punish setting for bans is on.
  const bool withReasons = settings_.read(setting::onbankick) || settings_.read(setting::onbanpunish);
  struct Fixed {
    BanKind kind;
    QString caption;
  };
  // Cloud rooms show a plain "Ban" caption for the nickname ban.
  const Fixed fixed[] = {
      {BanKind::Nick, cloud_ ? _("Ban") : _("Ban Nickname\\nBan user by its nickname")},
      {BanKind::Ip, _("Ban IP\\nBan user by its ip adress")},
      {BanKind::Total, _("Ban Total\\nBan user by its nickname and ip adress")},
  };
  for (const Fixed& entry : fixed) {
    if (cloud_ && entry.kind != BanKind::Nick) continue;  // cloud rooms ban by nickname only
    const BanKind kind = entry.kind;
    // Without reasons, each kind bans at once through banDirect.
    if (!withReasons) {
      connect(addCaptionedAction(menu, entry.caption), &QAction::triggered, this,
              [this, kind] { entries_.banDirect(kind, target()); });
      continue;
    }
    QMenu* reasons = addCaptionedMenu(menu, entry.caption);
    // Separators stay visible, so a submenu for an empty pack still shows its separators around
    // Custom.
    reasons->setSeparatorsCollapsible(false);
    for (int i = 0; i < pack_.reasons().size(); ++i)
      reasons->addAction(pack_.reasons()[i].menu, this, [this, kind, i] { entries_.ban(kind, target(), i); });
    reasons->addSeparator();
    connect(addCaptionedAction(reasons, _("Custom...\\nType a reason manually")), &QAction::triggered, this,
            [this, kind] { entries_.banCustom(kind, target()); });
    reasons->addSeparator();
    reasons->addAction(_("Cancel"));
  }
  menu->addSeparator();
  connect(addCaptionedAction(menu, _("Unban\\nRemove ban rule to matching target")), &QAction::triggered, this,
          [this] { entries_.unban(target()); });
  menu->addSeparator();
  menu->addAction(_("Cancel"));
}

void OperatorTab::fillMic(QMenu* menu) {
  connect(addCaptionedAction(menu, _("Blockmic\\nMute selected user")), &QAction::triggered, this,
          [this] { entries_.blockMic(target()); });
  connect(addCaptionedAction(menu, _("Unblockmic\\nUnmute selected user")), &QAction::triggered, this,
          [this] { entries_.unblockMic(target()); });
  menu->addSeparator();
  menu->addAction(_("Cancel"));
}

void OperatorTab::fillAds(QMenu* menu) {
  const bool someone = !target().isEmpty();
  // The lambda captures menu by reference and is used only within this call. Each ad action keeps
  // its own copy of send together with the ad index.
  auto addWay = [&](const QString& caption, bool enabled, std::function<void(int)> send) {
    QMenu* way = menu->addMenu(caption);
    way->setSeparatorsCollapsible(false);
    // The per-user ways are disabled while the box is empty; Public Global stays enabled.
    way->setEnabled(enabled);
    for (int i = 0; i < pack_.ads().size(); ++i) way->addAction(pack_.ads()[i].menu, this, [send, i] { send(i); });
    way->addSeparator();
    way->addAction(_("Cancel"));
  };
  addWay(_("Public Global"), true, [this](int i) { ads_.publicGlobal(i); });
  // The target is read when the ad is sent, not when the menu was built.
  addWay(_("Public to User"), someone, [this](int i) { ads_.publicToUser(target(), i); });
  addWay(_("Private to User"), someone, [this](int i) { ads_.privateToUser(target(), i); });
  menu->addSeparator();
  menu->addAction(_("Cancel"));
}

}  // namespace zorva
