#include "ui/event_settings_page.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/settings_form.h"
#include "translation/catalogs.h"

namespace zorva {

EventSettingsPage::EventSettingsPage(std::function<void()> openDocumentation, QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget(this)) {
  chooseFile_ = [this](const QString& caption, const QString& filter, const QString& current) {
    return QFileDialog::getOpenFileName(this, caption, current, filter);
  };
  tabs_->setObjectName(QStringLiteral("eventTabs"));
  tabs_->setUsesScrollButtons(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs_);
  for (const QString& caption : settingsEventCaptions()) tabs_->addTab(eventTab(openDocumentation), caption);
  addKeywordEditor(tabs_->widget(tabs_->count() - 1));  // "On Keyword", the last event

  auto* messages = new QWidget(tabs_);
  auto* grid = new QGridLayout(messages);
  private_ = soundRow(messages, grid, 0, QStringLiteral("On Private Message"));
  global_ = soundRow(messages, grid, 2, QStringLiteral("On Global Message"));
  grid->setRowStretch(4, 1);
  tabs_->addTab(messages, QStringLiteral("On Message"));
}

QToolButton* EventSettingsPage::chooserFor(QLineEdit* field, const QString& caption, const QString& filter,
                                           QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(QStringLiteral("..."));
  button->setAccessibleName(caption);
  connect(button, &QToolButton::clicked, this, [this, field, caption, filter] {
    const QString chosen = chooseFile_(caption, filter, field->text());
    if (!chosen.isEmpty()) field->setText(chosen);
  });
  return button;
}

QWidget* EventSettingsPage::eventTab(const std::function<void()>& openDocumentation) {
  auto* tab = new QWidget(tabs_);
  auto* grid = new QGridLayout(tab);
  EventControls c{};
  c.playSound = new QCheckBox(QStringLiteral("Play sound"), tab);
  c.sound = new QLineEdit(tab);
  c.sound->setAccessibleName(QStringLiteral("Sound file"));
  c.soundChooser = chooserFor(c.sound, _("Choose a wave file"), waveFilter(), tab);
  grid->addWidget(c.playSound, 0, 0, 1, 3);
  grid->addWidget(c.sound, 1, 0, 1, 2);
  grid->addWidget(c.soundChooser, 1, 2);

  c.notify = new QCheckBox(QStringLiteral("Show notification"), tab);
  c.title = new QLineEdit(tab);
  c.text = new QLineEdit(tab);
  grid->addWidget(c.notify, 2, 0, 1, 3);
  grid->addWidget(new QLabel(_("Title"), tab), 3, 0);
  c.title->setAccessibleName(_("Title"));
  grid->addWidget(c.title, 3, 1, 1, 2);
  grid->addWidget(new QLabel(_("Text"), tab), 4, 0);
  c.text->setAccessibleName(_("Text"));
  grid->addWidget(c.text, 4, 1, 1, 2);

  c.runScript =
      new QCheckBox(QStringLiteral("Execute Script (Friend, Operator , Opplus or Owner level required)"), tab);
  c.script = new QLineEdit(tab);
  c.script->setAccessibleName(QStringLiteral("Script file"));
  c.scriptChooser = chooserFor(c.script, _("Choose a script file"), scriptFilter(), tab);
  grid->addWidget(c.runScript, 5, 0, 1, 3);
  grid->addWidget(c.script, 6, 0, 1, 2);
  grid->addWidget(c.scriptChooser, 6, 2);

  c.documentation = new QPushButton(QStringLiteral("Scripting Documentation..."), tab);
  connect(c.documentation, &QPushButton::clicked, this, [openDocumentation] { openDocumentation(); });
  grid->addWidget(c.documentation, 7, 0, 1, 3, Qt::AlignRight);
  grid->setRowStretch(8, 1);
  grid->setColumnStretch(1, 1);
  events_.append(c);
  return tab;
}

void EventSettingsPage::addKeywordEditor(QWidget* tab) {
  auto* grid = static_cast<QGridLayout*>(tab->layout());
  keywords_ = new QLineEdit(tab);
  keywords_->setObjectName(QStringLiteral("keywords"));
  auto* label = new QLabel(QStringLiteral("Keywords (separated by commas):"), tab);
  label->setBuddy(keywords_);
  grid->setRowStretch(8, 0);
  grid->addWidget(label, 8, 0, 1, 3);
  grid->addWidget(keywords_, 9, 0, 1, 3);
  grid->setRowStretch(10, 1);
}

EventSettingsPage::SoundControls EventSettingsPage::soundRow(QWidget* parent, QGridLayout* grid, int row,
                                                             const QString& caption) {
  SoundControls c{};
  auto* heading = new QLabel(QStringLiteral("<b>") + caption + QStringLiteral("</b>"), parent);
  c.playSound = new QCheckBox(QStringLiteral("Play sound"), parent);
  c.sound = new QLineEdit(parent);
  c.sound->setAccessibleName(caption);
  c.chooser = chooserFor(c.sound, _("Choose a wave file"), waveFilter(), parent);
  grid->addWidget(heading, row, 0, 1, 3);
  grid->addWidget(c.playSound, row + 1, 0);
  grid->addWidget(c.sound, row + 1, 1);
  grid->addWidget(c.chooser, row + 1, 2);
  grid->setColumnStretch(1, 1);
  return c;
}

void EventSettingsPage::load(const SettingsForm& f) {
  for (qsizetype i = 0; i < events_.size() && i < f.events.size(); ++i) {
    const EventControls& c = events_[i];
    const EventReaction& r = f.events[i];
    c.playSound->setChecked(r.playSound);
    c.sound->setText(r.sound);
    c.notify->setChecked(r.notify);
    c.title->setText(r.title);
    c.text->setText(r.text);
    c.runScript->setChecked(r.runScript);
    c.script->setText(r.script);
  }
  keywords_->setText(f.keywords);
  private_.playSound->setChecked(f.soundPrivate);
  private_.sound->setText(f.fileSoundPrivate);
  global_.playSound->setChecked(f.soundGlobal);
  global_.sound->setText(f.fileSoundGlobal);
}

void EventSettingsPage::store(SettingsForm& f) const {
  f.events.clear();
  for (const EventControls& c : events_) {
    f.events.append(EventReaction{c.playSound->isChecked(), c.sound->text(), c.notify->isChecked(), c.title->text(),
                                  c.text->text(), c.runScript->isChecked(), c.script->text()});
  }
  f.keywords = keywords_->text();
  f.soundPrivate = private_.playSound->isChecked();
  f.fileSoundPrivate = private_.sound->text();
  f.soundGlobal = global_.playSound->isChecked();
  f.fileSoundGlobal = global_.sound->text();
}

}  // namespace zorva
