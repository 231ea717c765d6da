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

// One text: read, changed, and written back when the change differs.
template <typename Get, typename Set>
void visitText(const Change& change, Get get, Set set) {
  const QString text = get();
  if (text.isEmpty()) return;
  const QString changed = change(text);
  if (changed != text) set(changed);
}

// A text property by its getter and setter.
template <typename Object, typename Value>
void visit(const Change& change, Object* object, QString (Object::*get)() const, void (Object::*set)(Value)) {
  visitText(
      change, [&] { return (object->*get)(); }, [&](const QString& t) { (object->*set)(t); });
}

void visitTree(QTreeWidgetItem* item, const Change& change) {
  for (int column = 0; column < item->columnCount(); ++column)
    visitText(
        change, [&] { return item->text(column); }, [&](const QString& t) { item->setText(column, t); });
  for (int i = 0; i < item->childCount(); ++i) visitTree(item->child(i), change);
}

void visitItems(QWidget* w, const Change& change) {
  if (auto* tabs = qobject_cast<QTabBar*>(w)) {
    for (int i = 0; i < tabs->count(); ++i) {
      visitText(
          change, [&] { return tabs->tabText(i); }, [&](const QString& t) { tabs->setTabText(i, t); });
      visitText(
          change, [&] { return tabs->tabToolTip(i); }, [&](const QString& t) { tabs->setTabToolTip(i, t); });
    }
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    for (int i = 0; i < combo->count(); ++i)
      visitText(
          change, [&] { return combo->itemText(i); }, [&](const QString& t) { combo->setItemText(i, t); });
  }
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    for (int i = 0; i < list->count(); ++i)
      visit(change, list->item(i), &QListWidgetItem::text, &QListWidgetItem::setText);
  }
  if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
    if (QTreeWidgetItem* header = tree->headerItem()) visitTree(header, change);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) visitTree(tree->topLevelItem(i), change);
  }
  if (auto* table = qobject_cast<QTableWidget*>(w)) {
    for (int c = 0; c < table->columnCount(); ++c)
      if (QTableWidgetItem* item = table->horizontalHeaderItem(c))
        visit(change, item, &QTableWidgetItem::text, &QTableWidgetItem::setText);
  }
}

void visitWidget(QWidget* w, const Change& change) {
  // A menu's window title is its title.
  if (auto* menu = qobject_cast<QMenu*>(w))
    visit(change, menu, &QMenu::title, &QMenu::setTitle);
  else
    visit(change, w, &QWidget::windowTitle, &QWidget::setWindowTitle);
  visit(change, w, &QWidget::toolTip, &QWidget::setToolTip);
  visit(change, w, &QWidget::statusTip, &QWidget::setStatusTip);
  // The names screen readers say; a tab bar's scroll buttons carry Qt's own.
  if (!qobject_cast<QTabBar*>(w->parentWidget())) {
    visit(change, w, &QWidget::accessibleName, &QWidget::setAccessibleName);
    visit(change, w, &QWidget::accessibleDescription, &QWidget::setAccessibleDescription);
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w))
    visit(change, button, &QAbstractButton::text, &QAbstractButton::setText);
  if (auto* label = qobject_cast<QLabel*>(w)) visit(change, label, &QLabel::text, &QLabel::setText);
  if (auto* group = qobject_cast<QGroupBox*>(w)) visit(change, group, &QGroupBox::title, &QGroupBox::setTitle);
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    visit(change, edit, &QLineEdit::placeholderText, &QLineEdit::setPlaceholderText);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
    visit(change, edit, &QPlainTextEdit::placeholderText, &QPlainTextEdit::setPlaceholderText);
  if (auto* edit = qobject_cast<QTextEdit*>(w))
    visit(change, edit, &QTextEdit::placeholderText, &QTextEdit::setPlaceholderText);
  visitItems(w, change);
}

void visitAction(QAction* action, const Change& change) {
  if (action->isSeparator()) return;
  visit(change, action, &QAction::text, &QAction::setText);
  // An action without a tool tip of its own shows its text: nothing more to translate.
  if (action->toolTip() != QAction(action->text()).toolTip())
    visit(change, action, &QAction::toolTip, &QAction::setToolTip);
}

constexpr const char* kKeepText = "zorvaKeepText";

}  // namespace

void keepUntranslated(QObject* control) { control->setProperty(kKeepText, true); }

void forEachWindowText(QObject* root, const Change& change) {
  // Menus and actions may be reached more than once (owned by one widget,
  // added to another); each is visited once.
  QSet<QObject*> seen;
  std::function<void(QObject*)> walk;
  // An action that opens a menu carries the menu's title, which the menu's
  // own visit changes; other actions have their texts changed here.
  const auto visitOnce = [&](QAction* action) {
    if (seen.contains(action)) return;
    seen.insert(action);
    if (QMenu* menu = action->menu())
      walk(menu);
    else if (!action->property(kKeepText).toBool())
      visitAction(action, change);
  };
  walk = [&](QObject* object) {
    if (seen.contains(object)) return;
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* action = qobject_cast<QAction*>(object)) return visitOnce(action);
    seen.insert(object);
    // Another window owned by this one is translated with its own domain.
    if (widget && widget != root && widget->isWindow() && !qobject_cast<QMenu*>(widget)) return;
    if (widget && !object->property(kKeepText).toBool()) {
      visitWidget(widget, change);
      for (QAction* action : widget->actions()) visitOnce(action);
    }
    // A button's drop-down menu need not be its child.
    if (auto* button = qobject_cast<QToolButton*>(object); button && button->menu()) walk(button->menu());
    if (auto* button = qobject_cast<QPushButton*>(object); button && button->menu()) walk(button->menu());
    for (QObject* child : object->children()) walk(child);
  };
  walk(root);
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
