#include "ui/window_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "settings/data_folders.h"
#include "translation/catalogs.h"
#include "translation/language_selection.h"

namespace zorva {
namespace {

using Change = std::function<QString(const QString&)>;

template <typename Get, typename Set>
void visit(const Change& change, Get get, Set set) {
  const QString text = get();
  if (text.isEmpty()) return;
  const QString changed = change(text);
  if (changed != text) set(changed);
}

void visitTree(QTreeWidgetItem* item, const Change& change) {
  for (int column = 0; column < item->columnCount(); ++column)
    visit(
        change, [&] { return item->text(column); }, [&](const QString& t) { item->setText(column, t); });
  for (int i = 0; i < item->childCount(); ++i) visitTree(item->child(i), change);
}

void visitWidget(QWidget* w, const Change& change) {
  visit(
      change, [&] { return w->windowTitle(); }, [&](const QString& t) { w->setWindowTitle(t); });
  visit(
      change, [&] { return w->toolTip(); }, [&](const QString& t) { w->setToolTip(t); });
  visit(
      change, [&] { return w->statusTip(); }, [&](const QString& t) { w->setStatusTip(t); });
  if (auto* button = qobject_cast<QAbstractButton*>(w))
    visit(
        change, [&] { return button->text(); }, [&](const QString& t) { button->setText(t); });
  if (auto* label = qobject_cast<QLabel*>(w))
    visit(
        change, [&] { return label->text(); }, [&](const QString& t) { label->setText(t); });
  if (auto* group = qobject_cast<QGroupBox*>(w))
    visit(
        change, [&] { return group->title(); }, [&](const QString& t) { group->setTitle(t); });
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    visit(
        change, [&] { return edit->placeholderText(); }, [&](const QString& t) { edit->setPlaceholderText(t); });
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
    visit(
        change, [&] { return edit->placeholderText(); }, [&](const QString& t) { edit->setPlaceholderText(t); });
  if (auto* edit = qobject_cast<QTextEdit*>(w))
    visit(
        change, [&] { return edit->placeholderText(); }, [&](const QString& t) { edit->setPlaceholderText(t); });
  if (auto* tabs = qobject_cast<QTabBar*>(w)) {
    for (int i = 0; i < tabs->count(); ++i) {
      visit(
          change, [&] { return tabs->tabText(i); }, [&](const QString& t) { tabs->setTabText(i, t); });
      visit(
          change, [&] { return tabs->tabToolTip(i); }, [&](const QString& t) { tabs->setTabToolTip(i, t); });
    }
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    for (int i = 0; i < combo->count(); ++i)
      visit(
          change, [&] { return combo->itemText(i); }, [&](const QString& t) { combo->setItemText(i, t); });
  }
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      visit(
          change, [&] { return item->text(); }, [&](const QString& t) { item->setText(t); });
    }
  }
  if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
    if (QTreeWidgetItem* header = tree->headerItem()) visitTree(header, change);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) visitTree(tree->topLevelItem(i), change);
  }
  if (auto* table = qobject_cast<QTableWidget*>(w)) {
    for (int c = 0; c < table->columnCount(); ++c)
      if (QTableWidgetItem* item = table->horizontalHeaderItem(c))
        visit(
            change, [&] { return item->text(); }, [&](const QString& t) { item->setText(t); });
  }
  if (auto* menu = qobject_cast<QMenu*>(w))
    visit(
        change, [&] { return menu->title(); }, [&](const QString& t) { menu->setTitle(t); });
}

void visitAction(QAction* action, const Change& change) {
  if (action->isSeparator()) return;
  visit(
      change, [&] { return action->text(); }, [&](const QString& t) { action->setText(t); });
  visit(
      change, [&] { return action->toolTip(); }, [&](const QString& t) { action->setToolTip(t); });
  visit(
      change, [&] { return action->iconText(); }, [&](const QString& t) { action->setIconText(t); });
}

constexpr const char* kKeepText = "zorvaKeepText";

}  // namespace

void keepUntranslated(QObject* control) { control->setProperty(kKeepText, true); }

void forEachWindowText(QObject* root, const Change& change) {
  // Menus and actions may be reached more than once (owned by one widget,
  // added to another); each is visited once.
  QSet<QObject*> seen;
  const std::function<void(QObject*)> walk = [&](QObject* object) {
    if (seen.contains(object)) return;
    seen.insert(object);
    auto* widget = qobject_cast<QWidget*>(object);
    // Another window owned by this one is translated with its own domain.
    if (widget && widget != root && widget->isWindow() && !qobject_cast<QMenu*>(widget)) return;
    const bool keep = object->property(kKeepText).toBool();
    if (widget && !keep) {
      visitWidget(widget, change);
      for (QAction* action : widget->actions()) {
        if (seen.contains(action)) continue;
        seen.insert(action);
        visitAction(action, change);
        if (QMenu* menu = action->menu()) walk(menu);
      }
    } else if (auto* action = qobject_cast<QAction*>(object); action && !keep) {
      visitAction(action, change);
      if (QMenu* menu = action->menu()) walk(menu);
    }
    // A button's drop-down menu need not be its child.
    if (auto* button = qobject_cast<QToolButton*>(object); button && button->menu()) walk(button->menu());
    if (auto* button = qobject_cast<QPushButton*>(object); button && button->menu()) walk(button->menu());
    for (QObject* child : object->children()) walk(child);
  };
  walk(root);
}

void selectStartupLanguage(const QString& stored) {
  if (const std::optional<QString> code = startupLanguage(stored, localeFolder()))
    translation::selectLanguage(localeFolder(), *code);
}

void translateNewWindow(QWidget* window, const char* domain, const QString& stored) {
  if (const std::optional<QString> code = windowLanguage(stored)) translation::selectLanguage(localeFolder(), *code);
  translateWindow(window, domain);
}

void translateWindow(QWidget* window, const char* domain) {
  if (!translation::languageSelected()) return;
  forEachWindowText(window, [domain](const QString& text) { return translation::translate(domain, text); });
}

}  // namespace zorva
