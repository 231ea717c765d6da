/*
 * A single, reused settings window: checkable buttons in a navigation column select pages in a
 * stacked widget whose indexes follow the Page enum. ShowSettings resets every page, loads it from
 * a form read from the store and suspends the session's hotkeys. SaveSettings gathers the pages
 * back into a form and writes it. "Apply changes" saves and reloads the reason pack, "Save and
 * Close" also hides, and "Cancel" hides without saving; the hide handler then resumes the hotkeys.
 */
#include "ui/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/plugin_host.h"
#include "app/session.h"
#include "app/settings_form.h"
#include "messages/site_addresses.h"
#include "moderation/reason_pack.h"
#include "settings/data_folders.h"
#include "settings/settings_store.h"
#include "translation/catalogs.h"
#include "translation/language_selection.h"
#include "ui/event_settings_page.h"
#include "ui/plugin_list_page.h"
#include "ui/settings_pages.h"
#include "ui/shortcuts_page.h"
#include "ui/fitted_size.h"

namespace zorva {

namespace {

// Base window size; fitNavigation adds whatever width the navigation column gains beyond
// kNavigationWidth.
constexpr int kWidth = 820;
constexpr int kHeight = 560;
constexpr int kNavigationWidth = 150;

QFrame* separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

QToolButton* navigationButton(const QString& caption, QWidget* parent) {
  auto* button = new QToolButton(parent);
  // Doubling each ampersand shows it literally instead of underlining the next letter, so "Reasons
  // & Ads" reads as written.
  button->setText(QString(caption).replace(u'&', QStringLiteral("&&")));  // no shortcut letters
  button->setAutoRaise(true);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setMinimumHeight(28);
  return button;
}

}  // namespace

SettingsDialog::SettingsDialog(Session& session, SettingsStore& settings, bool cloud, Prompts& prompts,
                               PackPage::EntryDialog entryDialog, QWidget* parent)
    : QDialog(parent), session_(session), settings_(settings), cloud_(cloud), localeFolder_(zorva::localeFolder()) {
  setObjectName(QStringLiteral("settingsDialog"));
  setWindowTitle(QStringLiteral("Zorva Settings"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(false);

  pages_ = new QStackedWidget(this);
  // The General page gets only the host part of the product site address.
  general_ = new GeneralPage(session.services().shell, QUrl(siteAddress(settings_, Site::Product)).host(), pages_);
  operation_ = new OperationPage(pages_);
  // Built before shortcuts_ and the rest so that it lands third in the stack, at the ReasonsAds
  // index.
  QWidget* reasons = buildReasonsPage(prompts, std::move(entryDialog));
  shortcuts_ = new ShortcutsPage(settings, session.services().shell, hotkeysFile(), pages_);
  events_ = new EventSettingsPage(
      [this] {
        OpenInBrowser(session_.services().shell,
                      sitePage(settings_, Site::Product, QStringLiteral("help/customization/scripting/")));
      },
      pages_);
  advanced_ = new AdvancedPage(pages_);
  features_ = new FeaturesPage(pages_);
  plugins_ = new PluginListPage(session.plugins(), session.services().shell, pages_);
  // Added in the order of the Page enum, so a Page value is also the stack index; showPage,
  // currentPage and the button ids all rely on this.
  for (QWidget* page :
       {static_cast<QWidget*>(general_), static_cast<QWidget*>(operation_), reasons, static_cast<QWidget*>(shortcuts_),
        static_cast<QWidget*>(events_), static_cast<QWidget*>(advanced_), static_cast<QWidget*>(features_),
        static_cast<QWidget*>(plugins_)})
    pages_->addWidget(page);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(buildNavigation());
  layout->addWidget(separator(this));
  layout->addWidget(pages_, 1);
  setFixedSizeToFit(*this, QSize(kWidth, kHeight));
}

// For example, if the widest button wants 190 pixels, the column becomes 190 and the window 820 +
// 190 − 150 = 860 pixels wide; shorter captions keep the 150-pixel column.
void SettingsDialog::fitNavigation() {
  int widest = kNavigationWidth;
  // Includes the Cancel, Apply and Save buttons, not just the page buttons.
  for (const QToolButton* button : navigation_->findChildren<QToolButton*>())
    widest = std::max(widest, button->sizeHint().width());
  navigation_->setFixedWidth(widest);
  setFixedSizeToFit(*this, QSize(kWidth + widest - kNavigationWidth, kHeight));
}

SettingsDialog::~SettingsDialog() = default;

QWidget* SettingsDialog::buildNavigation() {
  auto* column = new QWidget(this);
  navigation_ = column;
  column->setObjectName(QStringLiteral("navigation"));
  column->setFixedWidth(kNavigationWidth);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* header = new QLabel(QStringLiteral("Settings"), column);
  // Font changes need a point size that the label can carry without a style sheet.
  QFont large = header->font();  // not a style sheet: it would keep the text colour it first had
  large.setBold(true);
  large.setPointSize(13);
  header->setFont(large);
  layout->addWidget(header);

  auto* group = new QButtonGroup(this);
  const QStringList captions{QStringLiteral("General"),   QStringLiteral("Operation"), QStringLiteral("Reasons & Ads"),
                             QStringLiteral("Shortcuts"), QStringLiteral("Events"),    QStringLiteral("Advanced"),
                             QStringLiteral("Features"),  QStringLiteral("Plugins")};
  // Each button's group id and its position in pageButtons_ both equal its index in captions,
  // which follows the Page enum.
  for (int page = 0; page < captions.size(); ++page) {
    // A separator splits Features and Plugins from the first six pages.
    if (page == Features) layout->addWidget(separator(column));
    QToolButton* button = navigationButton(captions[page], column);
    button->setCheckable(true);
    group->addButton(button, page);
    pageButtons_.append(button);
    layout->addWidget(button);
  }
  // The clicked id converts straight to a Page, given the matching order.
  connect(group, &QButtonGroup::idClicked, this, [this](int page) { showPage(Page(page)); });
  // Ctrl+PgDown and Ctrl+PgUp step through the pages, as in tabbed windows.
  const auto step = [this](int by) {
    const int count = int(pageButtons_.size());
    // Adding count before the modulo keeps the index non-negative when stepping back from the
    // first page: (0 − 1 + 8) % 8 = 7, which is Plugins.
    showPage(Page((currentPage() + by + count) % count));
  };
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this), &QShortcut::activated, this,
          [step] { step(1); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this), &QShortcut::activated, this,
          [step] { step(-1); });
  // The stretch pushes the command buttons to the bottom of the column.
  layout->addStretch(1);
  layout->addWidget(separator(column));

  // Makes a command button wired to a member function, placed below the stretch.
  auto command = [this, column, layout](const QString& caption, void (SettingsDialog::*run)()) {
    QToolButton* button = navigationButton(caption, column);
    connect(button, &QToolButton::clicked, this, run);
    layout->addWidget(button);
    return button;
  };
  cancel_ = command(QStringLiteral("Cancel"), &SettingsDialog::cancel);
  apply_ = command(QStringLiteral("Apply changes"), &SettingsDialog::applyChanges);
  saveClose_ = command(QStringLiteral("Save and Close"), &SettingsDialog::saveAndClose);
  QFont bold = saveClose_->font();
  bold.setBold(true);
  saveClose_->setFont(bold);
  return column;
}

// A plain container that holds the pack page and the Auto Switch checkbox; only its two children
// are kept as members.
QWidget* SettingsDialog::buildReasonsPage(Prompts& prompts, PackPage::EntryDialog entryDialog) {
  auto* page = new QWidget(pages_);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  packs_ = new PackPage(session_.pack(), prompts, std::move(entryDialog), page);
  autoSwitch_ = new QCheckBox(_("Auto Switch"), page);
  autoSwitch_->setObjectName(QStringLiteral("reasonchange"));
  layout->addWidget(packs_, 1);
  layout->addWidget(autoSwitch_);
  return page;
}

void SettingsDialog::showPage(Page page) {
  pages_->setCurrentIndex(page);
  // The group is exclusive, so checking this button unchecks the previous one. This keeps the
  // column in step when the page changes by shortcut or by code.
  pageButtons_.at(page)->setChecked(true);
}

SettingsDialog::Page SettingsDialog::currentPage() const { return Page(pages_->currentIndex()); }

void SettingsDialog::setFileChooser(FileChooser chooser) {
  // The chooser is copied here because it is moved into the shortcuts page next.
  events_->setFileChooser(chooser);
  shortcuts_->setFileChooser(std::move(chooser));
}

void SettingsDialog::setFolderChooser(FolderChooser chooser) { advanced_->setFolderChooser(std::move(chooser)); }

void SettingsDialog::showNews(const QString& html) { general_->showNews(html); }

void SettingsDialog::ShowSettings() {
  // A second call only raises the window; nothing is reloaded, so edits in progress survive.
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  // Runs at each showing, since caption widths can differ from the ones measured at construction.
  fitNavigation();
  // 1. The restart note is hidden.
  general_->hideRestartNote();
  // 2. No hotkey fires while combinations are captured in "Shortcuts".
  session_.suspendHotkeys();
  // Recorded so that hideEvent resumes the hotkeys only once per showing.
  hotkeysSuspended_ = true;
  // 3. The languages.
  general_->fillLanguages(languageChoices(localeFolder_, _("Default")));
  // 4. Cloud rooms have no ban list and no ban expiration.
  operation_->applyCloud(cloud_);
  advanced_->applyCloud(cloud_);
  // 5. and 6. The shortcut list without a selection (its editor hidden), the
  // pack list, every control from its value; the first page, sub-page and tab.
  shortcuts_->reload();
  packs_->open();
  // The pack kinds, the event tabs and the page selection all go back to their first entries.
  packs_->kinds()->setCurrentIndex(0);
  events_->tabs()->setCurrentIndex(0);
  showPage(General);
  // One read from the store serves every page, and it happens after the resets above.
  const SettingsForm form = loadSettingsForm(settings_);
  general_->load(form);
  operation_->load(form);
  autoSwitch_->setChecked(form.reasonchange);
  events_->load(form);
  advanced_->load(form);
  features_->load(form);
  plugins_->refill();
  // 7. The news.
  Q_EMIT newsWanted();

  // Centres the dialog on the parent's screen, or on the primary screen when there is no parent.
  // rect() already has the fixed size, so the dialog's centre lands on the centre of that screen's
  // available area.
  if (const QScreen* screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()))
    move(screen->availableGeometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

void SettingsDialog::SaveSettings() {
  SettingsForm form;
  general_->store(form);
  operation_->store(form);
  form.reasonchange = autoSwitch_->isChecked();
  // With no pack to choose from, the pack in use stays chosen.
  form.reasonpack = packs_->packs()->currentText();
  if (form.reasonpack.isEmpty()) form.reasonpack = settings_.read(setting::reasonpack);
  events_->store(form);
  advanced_->store(form);
  features_->store(form);
  // The cloud flag and the startup service go along with the form.
  saveSettingsForm(settings_, form, cloud_, session_.services().startup);
  Q_EMIT applyRequested();
}

void SettingsDialog::reloadPack() {
  // The signal fires only after LoadPack returns, so receivers see the pack as just loaded.
  session_.pack().LoadPack();
  Q_EMIT packReloaded();
}

void SettingsDialog::applyChanges() {
  // The settings are written and applyRequested is emitted before the pack is loaded again.
  SaveSettings();
  reloadPack();
}

void SettingsDialog::saveAndClose() {
  applyChanges();
  // hide() sends a non-spontaneous hide event, so hideEvent resumes the hotkeys.
  hide();
}

void SettingsDialog::cancel() {
  hide();
  // Nothing is written; the controls keep their edits until the next ShowSettings reloads them.
  Q_EMIT cancelled();
}

void SettingsDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Closed by any means: the hotkeys are switched on again and rebuilt.
  if (event->spontaneous() || !hotkeysSuspended_) return;
  hotkeysSuspended_ = false;
  session_.resumeHotkeys();
}

}  // namespace zorva
