#pragma once

#include <QDialog>
#include <QList>

#include "ui/file_choosers.h"
#include "ui/pack_page.h"

class QAbstractButton;
class QCheckBox;
class QStackedWidget;
class QToolButton;

namespace zorva {

class AdvancedPage;
class EventSettingsPage;
class FeaturesPage;
class GeneralPage;
class OperationPage;
class PluginListPage;
class Prompts;
class Session;
class SettingsStore;
class ShortcutsPage;

// "Zorva Settings": every preference in one window, a navigation column on
// the left and one page per topic. Created once and reused; each showing
// reads everything anew from the store, the pack files and hotkeys.ini, and
// keeps the global hotkeys off until the window is hidden again.
class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  enum Page { General, Operation, ReasonsAds, Shortcuts, Events, Advanced, Features, Plugins };

  SettingsDialog(Session& session, SettingsStore& settings, bool cloud, Prompts& prompts,
                 PackPage::EntryDialog entryDialog, QWidget* parent = nullptr);
  ~SettingsDialog() override;

  // Shows the window (not modal), on "General", with every control loaded.
  // When it is shown already it only comes to the front.
  void ShowSettings();
  // Writes every control's value, then asks for the settings to be applied.
  void SaveSettings();
  // The commands of the navigation column.
  void applyChanges();
  void saveAndClose();
  void cancel();

  // The news panel of "General".
  void showNews(const QString& html);
  // Replace the file and folder dialogs, for tests.
  void setFileChooser(FileChooser chooser);
  void setFolderChooser(FolderChooser chooser);
  // Where the language folders are looked for (beside the program unless set).
  void setLocaleFolder(const QString& folder) { localeFolder_ = folder; }

  void showPage(Page page);
  Page currentPage() const;
  QToolButton* pageButton(Page page) const { return pageButtons_.at(page); }
  QAbstractButton* cancelButton() const { return cancel_; }
  QAbstractButton* applyButton() const { return apply_; }
  QAbstractButton* saveAndCloseButton() const { return saveClose_; }
  GeneralPage* generalPage() const { return general_; }
  OperationPage* operationPage() const { return operation_; }
  PackPage* packPage() const { return packs_; }
  QCheckBox* autoSwitch() const { return autoSwitch_; }
  ShortcutsPage* shortcutsPage() const { return shortcuts_; }
  EventSettingsPage* eventsPage() const { return events_; }
  AdvancedPage* advancedPage() const { return advanced_; }
  FeaturesPage* featuresPage() const { return features_; }
  PluginListPage* pluginsPage() const { return plugins_; }

 Q_SIGNALS:
  // The values were saved: the running program is to take them (ApplySettings).
  void applyRequested();
  // The selected reason pack was loaded again: the lists built from it are refilled.
  void packReloaded();
  // Closed without saving.
  void cancelled();
  // The window is being shown: the news feed is wanted.
  void newsWanted();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* buildNavigation();
  // Widens the navigation column, and the window with it, to its longest
  // caption (translated captions may be longer than the English ones).
  void fitNavigation();
  QWidget* navigation_ = nullptr;
  QWidget* buildReasonsPage(Prompts& prompts, PackPage::EntryDialog entryDialog);
  void reloadPack();

  Session& session_;
  SettingsStore& settings_;
  bool cloud_;
  QString localeFolder_;
  bool hotkeysSuspended_ = false;
  QStackedWidget* pages_ = nullptr;
  QList<QToolButton*> pageButtons_;
  QAbstractButton* cancel_ = nullptr;
  QAbstractButton* apply_ = nullptr;
  QAbstractButton* saveClose_ = nullptr;
  GeneralPage* general_ = nullptr;
  OperationPage* operation_ = nullptr;
  PackPage* packs_ = nullptr;
  QCheckBox* autoSwitch_ = nullptr;
  ShortcutsPage* shortcuts_ = nullptr;
  EventSettingsPage* events_ = nullptr;
  AdvancedPage* advanced_ = nullptr;
  FeaturesPage* features_ = nullptr;
  PluginListPage* plugins_ = nullptr;
};

}  // namespace zorva
