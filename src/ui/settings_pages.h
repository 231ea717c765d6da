#pragma once

#include <QWidget>

#include "translation/language_selection.h"
#include "ui/file_choosers.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace zorva {

namespace platform {
class Shell;
}
struct SettingsForm;
class YesNoSwitch;

// The pages of the settings dialog that hold plain values. Each shows a form
// (load) and puts what it shows back into one (store).

// "General": the four Yes/No sliders, the language list with its restart
// note, and the news panel.
class GeneralPage : public QWidget {
  Q_OBJECT
 public:
  // `siteName` is the product web site's name, shown in the news panel's title.
  GeneralPage(platform::Shell& shell, const QString& siteName, QWidget* parent = nullptr);
  // "Default" (stored as empty), then one entry per language folder.
  void fillLanguages(const std::vector<LanguageChoice>& choices);
  void hideRestartNote();
  void load(const SettingsForm& form);
  void store(SettingsForm& form) const;
  void showNews(const QString& html);

  YesNoSwitch* startup() const { return startup_; }
  YesNoSwitch* update() const { return update_; }
  YesNoSwitch* hints() const { return hints_; }
  YesNoSwitch* minimize() const { return minimize_; }
  QComboBox* language() const { return language_; }
  QLabel* restartNote() const { return restartNote_; }
  QLabel* news() const { return news_; }

 private:
  YesNoSwitch* startup_;
  YesNoSwitch* update_;
  YesNoSwitch* hints_;
  YesNoSwitch* minimize_;
  QComboBox* language_;
  QLabel* restartNote_;
  QLabel* news_;
  bool filling_ = false;
};

// "Operation": warn, kick, punish and ban options.
class OperationPage : public QWidget {
  Q_OBJECT
 public:
  explicit OperationPage(QWidget* parent = nullptr);
  // In cloud mode the ban expiration, its "!" button and its label are hidden.
  void applyCloud(bool cloud);
  void load(const SettingsForm& form);
  void store(SettingsForm& form) const;

  QLineEdit* warnPrefix() const { return warnPrefix_; }
  QComboBox* warnMethod() const { return warnMethod_; }
  QLineEdit* kickSignature() const { return kickSignature_; }
  QLineEdit* punishTime() const { return punishTime_; }
  QToolButton* punishPresets() const { return punishPresets_; }
  QCheckBox* kickAfterPunish() const { return kickAfterPunish_; }
  QLineEdit* banExpiration() const { return banExpiration_; }
  QToolButton* banPresets() const { return banPresets_; }
  QLabel* banExpirationLabel() const { return banExpirationLabel_; }
  QCheckBox* punishAfterBan() const { return punishAfterBan_; }
  QCheckBox* kickAfterBan() const { return kickAfterBan_; }
  QCheckBox* opplus() const { return opplus_; }

 private:
  QLineEdit* warnPrefix_;
  QComboBox* warnMethod_;
  QLineEdit* kickSignature_;
  QLineEdit* punishTime_;
  QToolButton* punishPresets_;
  QCheckBox* kickAfterPunish_;
  QLabel* banExpirationLabel_;
  QWidget* banExpirationRow_;
  QLineEdit* banExpiration_;
  QToolButton* banPresets_;
  QCheckBox* punishAfterBan_;
  QCheckBox* kickAfterBan_;
  QCheckBox* opplus_;
};

// "Advanced": visible tabs, the client's right-click menu, notifications and
// room logs.
class AdvancedPage : public QWidget {
  Q_OBJECT
 public:
  explicit AdvancedPage(QWidget* parent = nullptr);
  // In cloud mode "Banlist management" cannot be changed.
  void applyCloud(bool cloud);
  void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
  void load(const SettingsForm& form);
  void store(SettingsForm& form) const;

  QCheckBox* banListTab() const { return banListTab_; }
  QCheckBox* ownerTab() const { return ownerTab_; }
  QCheckBox* geolocationTab() const { return geolocationTab_; }
  QComboBox* rightClick() const { return rightClick_; }
  QComboBox* notificationStyle() const { return notificationStyle_; }
  QDoubleSpinBox* notificationTimeout() const { return notificationTimeout_; }
  QCheckBox* roomLog() const { return roomLog_; }
  QLineEdit* logsFolder() const { return logsFolder_; }
  QToolButton* logsFolderChooser() const { return logsFolderChooser_; }

 private:
  QCheckBox* banListTab_;
  QCheckBox* ownerTab_;
  QCheckBox* geolocationTab_;
  QComboBox* rightClick_;
  QComboBox* notificationStyle_;
  QDoubleSpinBox* notificationTimeout_;
  QCheckBox* roomLog_;
  QLineEdit* logsFolder_;
  QToolButton* logsFolderChooser_;
  FolderChooser chooseFolder_;
};

// Features: bulk users actions and immediate commands.
class FeaturesPage : public QWidget {
  Q_OBJECT
 public:
  explicit FeaturesPage(QWidget* parent = nullptr);
  void load(const SettingsForm& form);
  void store(SettingsForm& form) const;

  QCheckBox* bulkActions() const { return bulk_; }
  QCheckBox* immediateCommands() const { return immediate_; }

 private:
  QCheckBox* bulk_;
  QCheckBox* immediate_;
};

// A "!" button whose menu puts one of the presets into the field.
QToolButton* makePresetButton(QWidget* parent, QLineEdit* field, const QStringList& presets);

}  // namespace zorva
