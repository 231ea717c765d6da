#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QPushButton;

namespace zorva {

class BanListRules;

// The ban-list tab: DENY or ALLOW, the expiry, and the buttons that add or
// remove a rule for the name or address in the main window's nickname box.
class BanListTab : public QWidget {
  Q_OBJECT
 public:
  BanListTab(BanListRules& rules, std::function<QString()> nicknameText, QWidget* parent = nullptr);

  QPushButton* denyButton() const { return deny_; }
  QPushButton* allowButton() const { return allow_; }
  QComboBox* expiryBox() const { return expiry_; }
  QPushButton* addRuleButton() const { return add_; }
  QPushButton* removeRuleButton() const { return remove_; }

 private:
  BanListRules& rules_;
  std::function<QString()> nicknameText_;
  QPushButton* deny_;
  QPushButton* allow_;
  QComboBox* expiry_;
  QPushButton* add_;
  QPushButton* remove_;
};

}  // namespace zorva
