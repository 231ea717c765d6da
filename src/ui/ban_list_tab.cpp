/*
 * Builds the ban-list tab and turns its clicks into BanListRules calls. An exclusive DENY/ALLOW
 * pair picks the kind, and an editable combo box picks the expiry. Add passes the kind, the
 * subject and the expiry text; Remove passes only the subject. The subject comes from the
 * nicknameText callback at click time, so the tab keeps no copy of the nickname.
 */
#include "ui/ban_list_tab.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "moderation/ban_list_rules.h"
#include "ui/window_texts.h"

namespace zorva {

// rules_ is a reference and must outlive the tab. nicknameText may be empty.
BanListTab::BanListTab(BanListRules& rules, std::function<QString()> nicknameText, QWidget* parent)
    : QWidget(parent), rules_(rules), nicknameText_(std::move(nicknameText)) {
  auto* layout = new QVBoxLayout(this);
  layout->setAlignment(Qt::AlignTop);
  auto* heading = new QLabel(QStringLiteral("<b>Banlist Manager</b>"), this);
  heading->setObjectName(QStringLiteral("heading"));
  layout->addWidget(heading);

  auto* kind = new QHBoxLayout;
  kind->setAlignment(Qt::AlignLeft);
  auto makeToggle = [this, kind](const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setCheckable(true);
    kind->addWidget(b);
    return b;
  };
  deny_ = makeToggle(QStringLiteral("deny"), QStringLiteral("DENY"));
  allow_ = makeToggle(QStringLiteral("allow"), QStringLiteral("ALLOW"));
  // Being exclusive with DENY checked, exactly one of the two is checked. Add reads only allow_,
  // so anything that is not ALLOW counts as Deny.
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  group->addButton(deny_);
  group->addButton(allow_);
  deny_->setChecked(true);
  layout->addLayout(kind);

  auto* expiryRow = new QHBoxLayout;
  expiryRow->setAlignment(Qt::AlignLeft);
  auto* label = new QLabel(QStringLiteral("Expire:"), this);
  expiryRow->addWidget(label);
  expiry_ = new QComboBox(this);
  expiry_->setObjectName(QStringLiteral("expiry"));
  expiry_->setEditable(true);  // a list of the usual expiries that also takes a typed one
  // A typed expiry is not added to the list, but currentText still returns it when Add is clicked.
  expiry_->setInsertPolicy(QComboBox::NoInsert);
  keepUntranslated(expiry_);  // the entries are the room server's expiry words
  expiry_->addItems(BanListRules::expiryChoices());
  // The default comes from BanListRules. Because the box is editable, it shows even if it is not
  // one of the choices.
  expiry_->setCurrentText(BanListRules::defaultExpiry());
  label->setBuddy(expiry_);
  expiryRow->addWidget(expiry_);
  layout->addLayout(expiryRow);

  auto* actions = new QHBoxLayout;
  actions->setAlignment(Qt::AlignLeft);
  add_ = new QPushButton(QStringLiteral("Add rule"), this);
  add_->setObjectName(QStringLiteral("addRule"));
  remove_ = new QPushButton(QStringLiteral("Remove rule"), this);
  remove_->setObjectName(QStringLiteral("removeRule"));
  actions->addWidget(add_);
  actions->addWidget(remove_);
  layout->addLayout(actions);

  // Without a callback the subject is the empty string, and that is what BanListRules receives.
  auto subject = [this] { return nicknameText_ ? nicknameText_() : QString(); };
  connect(add_, &QPushButton::clicked, this, [this, subject] {
    // The kind, subject and expiry are all read at the moment of the click.
    rules_.addRule(allow_->isChecked() ? BanListRules::Kind::Allow : BanListRules::Kind::Deny, subject(),
                   expiry_->currentText());
  });
  // Removing ignores the kind and the expiry and passes only the subject.
  connect(remove_, &QPushButton::clicked, this, [this, subject] { rules_.removeRule(subject()); });
}

}  // namespace zorva
