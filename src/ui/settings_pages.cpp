/*
 * Builds four settings pages as Qt widgets: General, Operation, Advanced and Features. Each page's
 * load copies a SettingsForm into its controls and its store copies the controls back, so the
 * caller owns the form and decides when each runs. Helpers in the anonymous namespace create
 * controls and compose rows: a field with a button beside it, or a field with a note under it.
 * Widget object names repeat the matching SettingsForm member names, such as "warnprefix" for
 * warnprefix. GeneralPage's filling_ flag lets only the user's own language choice reveal the
 * restart note.
 */
#include "ui/settings_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/settings_form.h"
#include "platform/shell.h"
#include "translation/catalogs.h"
#include "translation/language_selection.h"
#include "ui/warning_label.h"
#include "ui/window_texts.h"
#include "ui/yes_no_switch.h"

namespace zorva {

namespace {

// The object name comes from a Latin-1 C string and matches the form field the box is loaded from
// and stored into, such as "onpunishkick".
QCheckBox* checkBox(const QString& caption, const char* name, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QLineEdit* lineEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// An empty choice list gives an empty combo box that is filled later, as the language list is by
// fillLanguages.
QComboBox* choiceList(const QStringList& choices, const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->addItems(choices);
  return list;
}

// A row: the field and its button side by side.
QWidget* withButton(QWidget* field, QWidget* button, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  // Zero margins keep the row's field aligned with the plain fields of the same form.
  layout->setContentsMargins(0, 0, 0, 0);
  // Stretch 1 gives the field all spare width, while the button keeps its natural size.
  layout->addWidget(field, 1);
  layout->addWidget(button);
  return row;
}

// A field with a small note under it.
QWidget* withNote(QWidget* field, const QString& note, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  // A spacing of 1 keeps the note visually attached to the field above it.
  layout->setSpacing(1);
  layout->addWidget(field);
  auto* label = new QLabel(note, box);
  label->setWordWrap(true);
  // Small and dim, in the palette's colour for such text (a style sheet would keep the colour it first had).
  QFont small = label->font();
  // The point size is fixed at 8 and does not scale with the field's own font.
  small.setPointSize(8);
  label->setFont(small);
  label->setForegroundRole(QPalette::PlaceholderText);
  layout->addWidget(label);
  return box;
}

}  // namespace

QToolButton* makePresetButton(QWidget* parent, QLineEdit* field, const QStringList& presets) {
  // The button is parented to the caller's widget, and the menu is parented to the button, so both
  // are destroyed with that widget.
  auto* button = new QToolButton(parent);
  button->setText(QStringLiteral("!"));
  // InstantPopup opens the menu on any click, because the button has no default action of its own.
  button->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(button);
  // Each action's lambda captures the field pointer and its own preset by value. The field is the
  // connection's context object, so the connection ends if the field is destroyed first.
  for (const QString& preset : presets) menu->addAction(preset, field, [field, preset] { field->setText(preset); });
  // The presets are words of the room server's commands.
  for (QAction* action : menu->actions()) keepUntranslated(action);
  button->setMenu(menu);
  return button;
}

// The shell is captured by reference in the news link handler, so it must outlive this page.
GeneralPage::GeneralPage(platform::Shell& shell, const QString& siteName, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  // Each call appends one labelled Yes/No row to the form in call order and returns the switch, so
  // the four rows appear in the order of the calls below.
  const auto slider = [this, form](const QString& caption, const char* name) {
    auto* s = new YesNoSwitch(this);
    s->setObjectName(QString::fromLatin1(name));
    form->addRow(caption, s);
    return s;
  };
  startup_ = slider(_("Run on startup"), "startup");
  update_ = slider(_("Check for updates"), "update");
  hints_ = slider(_("Show hints (beginners)"), "showhints");
  minimize_ = slider(_("Minimize on startup"), "minimize");
  // The language list starts empty and is filled by fillLanguages, where each item's data holds a
  // language code.
  language_ = choiceList({}, "language", this);
  restartNote_ = new WarningLabel(_("Zorva restart required for translate"), this);
  restartNote_->setObjectName(QStringLiteral("restartNote"));
  auto* languageRow = new QHBoxLayout;
  languageRow->addWidget(language_);
  languageRow->addWidget(restartNote_, 1);
  form->addRow(_("Language"), languageRow);
  language_->setAccessibleName(_("Language"));
  layout->addLayout(form);

  // The site name is put into the already-translated title through %1.
  auto* newsBox = new QGroupBox(_("What's new on %1 ?").arg(siteName), this);
  keepUntranslated(newsBox);  // its title is translated already
  auto* newsLayout = new QVBoxLayout(newsBox);
  news_ = new QLabel(newsBox);
  news_->setObjectName(QStringLiteral("news"));
  news_->setWordWrap(true);
  // Rich text lets showNews supply HTML. Its links emit linkActivated, which the connection below
  // routes to the shell instead of Qt opening them.
  news_->setTextFormat(Qt::RichText);
  news_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  newsLayout->addWidget(news_, 1);
  layout->addWidget(newsBox, 1);

  connect(news_, &QLabel::linkActivated, this, [&shell](const QString& link) { OpenInBrowser(shell, link); });
  // Clearing or refilling the list also changes its current index. The filling_ guard stops those
  // programmatic changes from showing the note, so only a user's choice shows it, and it stays
  // visible until hideRestartNote.
  connect(language_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) restartNote_->show();
  });
}

void GeneralPage::fillLanguages(const std::vector<LanguageChoice>& choices) {
  // clear() drops the index to -1 and the first addItem sets it to 0. Both emit
  // currentIndexChanged, which filling_ silences.
  filling_ = true;
  language_->clear();
  for (const LanguageChoice& choice : choices) language_->addItem(choice.name, choice.code);
  filling_ = false;
}

void GeneralPage::hideRestartNote() { restartNote_->hide(); }

void GeneralPage::load(const SettingsForm& f) {
  startup_->setChecked(f.startup);
  update_->setChecked(f.update);
  hints_->setChecked(f.showhints);
  minimize_->setChecked(f.minimize);
  // Selecting the stored language is guarded too, so opening the page never shows the restart note
  // by itself.
  filling_ = true;
  // findData looks up the stored code among the item data. For example, a code found at index 3
  // selects item 3, while a missing code gives -1, and std::max turns that into 0, the first
  // entry.
  language_->setCurrentIndex(std::max(0, language_->findData(f.language)));
  filling_ = false;
}

void GeneralPage::store(SettingsForm& f) const {
  f.startup = startup_->isChecked();
  f.update = update_->isChecked();
  f.showhints = hints_->isChecked();
  f.minimize = minimize_->isChecked();
  // With an empty list, currentData is an invalid QVariant, and toString then stores an empty
  // string.
  f.language = language_->currentData().toString();
}

void GeneralPage::showNews(const QString& html) { news_->setText(html); }

OperationPage::OperationPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  // Each call adds a titled group with its own form layout to the page in call order. The group
  // and its form come back as a pair for structured binding.
  const auto group = [this, layout](const QString& title) {
    auto* box = new QGroupBox(title, this);
    auto* form = new QFormLayout(box);
    layout->addWidget(box);
    return std::pair{box, form};
  };
  auto [warnBox, warn] = group(QStringLiteral("Warn options"));
  warnPrefix_ = lineEdit("warnprefix", warnBox);
  warnPrefix_->setAccessibleName(_("Warning Prefix"));
  warn->addRow(_("Warning Prefix"), withNote(warnPrefix_, _("Note: Use $nick to make it replaced by warned username"),
                                             warnBox));
  QStringList methods;
  // Each choice is translated at runtime while its position is kept. The stored warnmethod is this
  // index, so the order of warnMethodChoices must stay stable across versions of the settings.
  for (const QString& method : warnMethodChoices()) methods << _(method);
  warnMethod_ = choiceList(methods, "warnmethod", warnBox);
  warn->addRow(_("Warning Method"), warnMethod_);

  auto [kickBox, kick] = group(QStringLiteral("Kick options"));
  kickSignature_ = lineEdit("kicksig", kickBox);
  kickSignature_->setAccessibleName(_("Kick Signature"));
  kick->addRow(_("Kick Signature"),
               withNote(kickSignature_, _("Note: Leave this field empty to not use signature"), kickBox));

  auto [punishBox, punish] = group(QStringLiteral("Punish options"));
  punishTime_ = lineEdit("punishtime", punishBox);
  punishTime_->setAccessibleName(_("Personal punish timeout"));
  // The "!" menu writes its chosen preset straight into punishTime_, replacing the text.
  punishPresets_ = makePresetButton(punishBox, punishTime_, punishTimePresets());
  punishPresets_->setObjectName(QStringLiteral("punishPresets"));
  punish->addRow(_("Personal punish timeout"),
                 withNote(withButton(punishTime_, punishPresets_, punishBox),
                          _("Note: Leave this field empty to use server default"), punishBox));
  kickAfterPunish_ = checkBox(_("Kick after punish"), "onpunishkick", punishBox);
  punish->addRow(kickAfterPunish_);

  auto [banBox, ban] = group(QStringLiteral("Ban options"));
  banExpiration_ = lineEdit("banexp", banBox);
  banExpiration_->setAccessibleName(_("Personal ban expiration"));
  banPresets_ = makePresetButton(banBox, banExpiration_, banExpirationPresets());
  banPresets_->setObjectName(QStringLiteral("banPresets"));
  // The label and the row are kept as members, rather than letting addRow make an unreachable
  // label, so that applyCloud can hide both.
  banExpirationLabel_ = new QLabel(_("Personal ban expiration"), banBox);
  banExpirationRow_ = withNote(withButton(banExpiration_, banPresets_, banBox),
                               _("Note: Leave this field empty to use server default"), banBox);
  ban->addRow(banExpirationLabel_, banExpirationRow_);
  punishAfterBan_ = checkBox(_("Punish after ban"), "onbanpunish", banBox);
  kickAfterBan_ = checkBox(_("Kick after ban"), "onbankick", banBox);
  opplus_ = checkBox(_("Opplus mode (show ban features)"), "opplus", banBox);
  for (QCheckBox* box : {punishAfterBan_, kickAfterBan_, opplus_}) ban->addRow(box);
  layout->addStretch(1);
}

void OperationPage::applyCloud(bool cloud) {
  // The static_cast gives the initializer list a single element type, QWidget*. Without it the two
  // pointer types would not deduce one type.
  for (QWidget* w : {static_cast<QWidget*>(banExpirationLabel_), banExpirationRow_}) w->setVisible(!cloud);
}

void OperationPage::load(const SettingsForm& f) {
  warnPrefix_->setText(f.warnprefix);
  // Combo boxes are loaded and stored by index, not by text.
  warnMethod_->setCurrentIndex(f.warnmethod);
  kickSignature_->setText(f.kicksig);
  punishTime_->setText(f.punishtime);
  kickAfterPunish_->setChecked(f.onpunishkick);
  banExpiration_->setText(f.banexp);
  punishAfterBan_->setChecked(f.onbanpunish);
  kickAfterBan_->setChecked(f.onbankick);
  opplus_->setChecked(f.opplus);
}

void OperationPage::store(SettingsForm& f) const {
  f.warnprefix = warnPrefix_->text();
  f.warnmethod = warnMethod_->currentIndex();
  f.kicksig = kickSignature_->text();
  f.punishtime = punishTime_->text();
  f.onpunishkick = kickAfterPunish_->isChecked();
  f.banexp = banExpiration_->text();
  f.onbanpunish = punishAfterBan_->isChecked();
  f.onbankick = kickAfterBan_->isChecked();
  f.opplus = opplus_->isChecked();
}

// The default chooser opens a real folder dialog, and setFolderChooser can replace it.
AdvancedPage::AdvancedPage(QWidget* parent) : QWidget(parent) {
  chooseFolder_ = [this](const QString& caption, const QString& current) {
    return QFileDialog::getExistingDirectory(this, caption, current);
  };
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QGroupBox(QStringLiteral("Visible tabs"), this);
  auto* tabsLayout = new QHBoxLayout(tabs);
  banListTab_ = checkBox(QStringLiteral("Banlist management"), "tabbanlist", tabs);
  ownerTab_ = checkBox(QStringLiteral("Owner dashboard"), "tabowner", tabs);
  geolocationTab_ = checkBox(QStringLiteral("User geolocation"), "tabgeo", tabs);
  for (QCheckBox* box : {banListTab_, ownerTab_, geolocationTab_}) tabsLayout->addWidget(box);
  layout->addWidget(tabs);

  auto* menuBox = new QGroupBox(QStringLiteral("Userlist right-click menu"), this);
  auto* menuLayout = new QHBoxLayout(menuBox);
  rightClick_ = choiceList(rightClickChoices(), "rightclick", menuBox);
  menuLayout->addWidget(rightClick_);
  menuLayout->addStretch(1);
  layout->addWidget(menuBox);

  auto* notifications = new QGroupBox(QStringLiteral("Notifications"), this);
  auto* notificationForm = new QFormLayout(notifications);
  notificationStyle_ = choiceList(notificationStyleChoices(), "notiftype", notifications);
  notificationForm->addRow(QStringLiteral("Style"), notificationStyle_);
  notificationTimeout_ = new QDoubleSpinBox(notifications);
  notificationTimeout_->setObjectName(QStringLiteral("notiftimeout"));
  // setValue clamps a loaded timeout into this range, so store may write back a value different
  // from the one it loaded.
  notificationTimeout_->setRange(kNotificationTimeoutMin, kNotificationTimeoutMax);
  // With one decimal, the spin box rounds its value, so a loaded 2.34 is shown and later stored as
  // 2.3.
  notificationTimeout_->setDecimals(1);
  notificationForm->addRow(QStringLiteral("Timeout"), notificationTimeout_);
  layout->addWidget(notifications);

  auto* logs = new QGroupBox(QStringLiteral("Room Logs"), this);
  auto* logsForm = new QFormLayout(logs);
  roomLog_ = checkBox(QStringLiteral("Active"), "log_room", logs);
  logsForm->addRow(roomLog_);
  logsFolder_ = lineEdit("log_dir", logs);
  logsFolder_->setAccessibleName(QStringLiteral("Logs Directory"));
  logsFolderChooser_ = new QToolButton(logs);
  logsFolderChooser_->setText(QStringLiteral("..."));
  logsFolderChooser_->setAccessibleName(QStringLiteral("Logs Directory"));
  logsForm->addRow(QStringLiteral("Logs Directory"), withButton(logsFolder_, logsFolderChooser_, logs));
  layout->addWidget(logs);
  layout->addStretch(1);

  connect(logsFolderChooser_, &QToolButton::clicked, this, [this] {
    // The current folder text seeds the dialog. An empty result, as from a cancelled dialog,
    // leaves the field unchanged.
    const QString chosen = chooseFolder_(_("Select Directory"), logsFolder_->text());
    if (!chosen.isEmpty()) logsFolder_->setText(chosen);
  });
}

// The box is only disabled, not cleared, so store still writes whatever it was set to.
void AdvancedPage::applyCloud(bool cloud) { banListTab_->setEnabled(!cloud); }

void AdvancedPage::load(const SettingsForm& f) {
  banListTab_->setChecked(f.tabbanlist);
  ownerTab_->setChecked(f.tabowner);
  geolocationTab_->setChecked(f.tabgeo);
  // Both lists are loaded and stored by index, so the order of their choice lists must stay fixed.
  rightClick_->setCurrentIndex(f.rightclick);
  notificationStyle_->setCurrentIndex(f.notiftype);
  notificationTimeout_->setValue(f.notiftimeout);
  roomLog_->setChecked(f.logRoom);
  logsFolder_->setText(f.logDir);
}

void AdvancedPage::store(SettingsForm& f) const {
  f.tabbanlist = banListTab_->isChecked();
  f.tabowner = ownerTab_->isChecked();
  f.tabgeo = geolocationTab_->isChecked();
  f.rightclick = rightClick_->currentIndex();
  f.notiftype = notificationStyle_->currentIndex();
  f.notiftimeout = notificationTimeout_->value();
  f.logRoom = roomLog_->isChecked();
  f.logDir = logsFolder_->text();
}

FeaturesPage::FeaturesPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  // Each section is a titled group holding a single "Activate" box, named after its form field.
  // The box is returned, and the group is added to the page in call order.
  const auto section = [this, layout](const QString& title, const char* name) {
    auto* box = new QGroupBox(title, this);
    auto* boxLayout = new QVBoxLayout(box);
    QCheckBox* activate = checkBox(QStringLiteral("Activate"), name, box);
    boxLayout->addWidget(activate);
    layout->addWidget(box);
    return activate;
  };
  bulk_ = section(QStringLiteral("Bulk users actions"), "bulkcmd");
  immediate_ = section(QStringLiteral("Immediate commands"), "pwrcmd");
  // The stretch pushes the sections to the top of the page.
  layout->addStretch(1);
}

void FeaturesPage::load(const SettingsForm& f) {
  bulk_->setChecked(f.bulkcmd);
  immediate_->setChecked(f.pwrcmd);
}

void FeaturesPage::store(SettingsForm& f) const {
  f.bulkcmd = bulk_->isChecked();
  f.pwrcmd = immediate_->isChecked();
}

}  // namespace zorva
