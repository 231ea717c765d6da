#pragma once

#include <QWidget>
#include <functional>

class QMenu;
class QToolButton;

namespace zorva {

class ModerationEntries;
class QuickAds;
class ReasonPack;
class SettingsStore;

// The moderator tab's moderation buttons: Warn, Kick, Punish, Ban, Mic Control
// and Quick Ads. Their menus are built anew at each press from the pack in use
// and act on the nickname box text.
class OperatorTab : public QWidget {
  Q_OBJECT
 public:
  OperatorTab(ModerationEntries& entries, QuickAds& ads, const ReasonPack& pack, SettingsStore& settings, bool cloud,
              std::function<QString()> nicknameText, QWidget* parent = nullptr);

  QToolButton* button(const QString& name) const;
  // Builds the button's menu as a press would, or nothing when the press does
  // nothing (an empty nickname box).
  QMenu* menuFor(const QString& name);
  // Applies "opplus" (the Ban button) and "showhints".
  void applySettings();

 private:
  QToolButton* addButton(const QString& name, const QString& caption, const QString& hintTitle, const QString& note);
  void fillWarn(QMenu* menu);
  void fillKick(QMenu* menu);
  void fillPunish(QMenu* menu);
  void fillBan(QMenu* menu);
  void fillMic(QMenu* menu);
  void fillAds(QMenu* menu);
  QString target() const;

  ModerationEntries& entries_;
  QuickAds& ads_;
  const ReasonPack& pack_;
  SettingsStore& settings_;
  bool cloud_;
  std::function<QString()> nicknameText_;
  QList<QToolButton*> buttons_;
};

}  // namespace zorva
