// Screen readers: every control a user reaches has a name a screen reader can
// say, every row of the nickname list says the user's state in words, and the
// keyboard reaches the controls in order.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

#include "app/session.h"
#include "link/wire_codec.h"
#include "platform/fake/fake_platform.h"
#include "room/room_state.h"
#include "room/user_list.h"
#include "support/running_program.h"
#include "ui/actions_box_window.h"
#include "ui/messages_box.h"
#include "ui/nickname_box.h"
#include "ui/pack_entry_dialog.h"
#include "ui/script_log_window.h"
#include "ui/settings_dialog.h"

namespace zorva {
namespace {

// A control of Qt's own making inside another control (a combo box's list, a
// spin box's field, a tab bar's scroll buttons, a view's header): the outer
// control speaks for it.
bool partOfAnotherControl(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p))
      return true;
  }
  return false;
}

bool isControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QSlider*>(w);
}

QString describe(const QWidget* w) {
  QString path;
  for (const QObject* o = w; o; o = o->parent())
    path = QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('(') + o->objectName() + QLatin1Char(')') +
           (path.isEmpty() ? QString() : QStringLiteral(" > ") + path);
  return path;
}

// The controls of a window (its menus excepted: their entries have texts) that a
// screen reader cannot name, and the tabs without a name.
QStringList unnamedControls(QWidget* window) {
  QStringList unnamed;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (qobject_cast<QMenu*>(w->window()) || (w->window() != window && w->window()->windowType() != Qt::Popup))
      continue;
    if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs);
      for (int i = 0; bar && i < tabs->count(); ++i) {
        QAccessibleInterface* tab = bar->child(i);
        if (!tab || tab->text(QAccessible::Name).trimmed().isEmpty())
          unnamed.append(describe(tabs) + QStringLiteral(" tab ") + QString::number(i));
      }
      continue;
    }
    if (!isControl(w) || partOfAnotherControl(w)) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    if (!face || face->text(QAccessible::Name).trimmed().isEmpty()) unnamed.append(describe(w));
  }
  return unnamed;
}

// The controls Tab reaches, in the order it reaches them.
QList<QWidget*> tabChain(QWidget* window) {
  QList<QWidget*> chain;
  QWidget* w = window;
  do {
    w = w->nextInFocusChain();
    if (w != window && w->window() == window && w->isVisibleTo(window) && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus) && !partOfAnotherControl(w))
      chain.append(w);
  } while (w != window && chain.size() < 1000);
  return chain;
}

// Places in the chain where Tab goes back against the reading order between two
// controls of one container: up to an earlier row, or left within a row.
QStringList backwardSteps(QWidget* window) {
  QStringList steps;
  const QList<QWidget*> chain = tabChain(window);
  for (qsizetype i = 1; i < chain.size(); ++i) {
    QWidget* a = chain[i - 1];
    QWidget* b = chain[i];
    if (a->parentWidget() != b->parentWidget()) continue;
    const QRect ra = a->geometry();
    const QRect rb = b->geometry();
    const bool sameRow = rb.top() < ra.bottom() && ra.top() < rb.bottom();
    if (rb.bottom() <= ra.top() || (sameRow && rb.right() <= ra.left()))
      steps.append(describe(a) + QStringLiteral("  ->  ") + b->objectName() + QLatin1Char(' ') +
                   QString::fromLatin1(b->metaObject()->className()));
  }
  return steps;
}

class AccessibilityTest : public ::testing::Test {
 protected:
  platform::FakePlatform fakes_;
};

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName) {
  testing::RunningProgram window(fakes_.services());
  window->setTimings(0, 0);
  window->show();
  window->openScriptLog();
  const QList<QWidget*> windows{&*window,
                                window->actionsBox(),
                                window->messagesBox(),
                                window->settingsDialog(),
                                window->newEntryDialog(),
                                window->scriptLog(),
                                window->nicknameBox()->dropDown()};
  for (QWidget* w : windows) {
    ASSERT_NE(w, nullptr);
    const QStringList unnamed = unnamedControls(w);
    EXPECT_TRUE(unnamed.isEmpty()) << w->metaObject()->className() << ":\n"
                                   << unnamed.join(QLatin1Char('\n')).toStdString();
  }
}

// Tab walks each window's controls in reading order, container by container.
TEST_F(AccessibilityTest, TabFollowsTheReadingOrder) {
  testing::RunningProgram window(fakes_.services());
  window->setTimings(0, 0);
  window->show();
  window->openScriptLog();
  for (QWidget* w : QList<QWidget*>{&*window, window->actionsBox(), window->messagesBox(), window->settingsDialog(),
                                    window->newEntryDialog(), window->scriptLog()}) {
    w->show();
    QApplication::processEvents();
    EXPECT_FALSE(tabChain(w).isEmpty()) << w->metaObject()->className();
    const QStringList steps = backwardSteps(w);
    EXPECT_TRUE(steps.isEmpty()) << w->metaObject()->className() << ":\n"
                                 << steps.join(QLatin1Char('\n')).toStdString();
  }
}

// A row says the user's state in words, not only by its picture and colour.
TEST_F(AccessibilityTest, ANicknameRowSaysTheUsersState) {
  testing::RunningProgram window(fakes_.services());
  window->setTimings(0, 0);
  window->show();
  Session& session = window->session();
  using namespace wire::user_flag;
  session.users().addUser(QStringLiteral("mod2"), 30, Operator | AudioBlocked | Punished, 0);
  session.users().addUser(QStringLiteral("alice"), 25, Female, 0);
  session.users().addUser(QStringLiteral("boss"), 40, Owner | Operator, 0);
  session.state().speaker = QStringLiteral("MOD2");
  // The main window's nickname box and the messages box's.
  for (NicknameBox* box : {window->nicknameBox(), window->messagesBox()->nickname()}) {
    box->openDropDown();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box->list());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    QMap<QString, QString> said;
    for (int row = 0; row < box->list()->count(); ++row) {
      QAccessibleInterface* cell = list->tableInterface()->cellAt(row, 0);
      ASSERT_NE(cell, nullptr);
      said.insert(box->list()->item(row)->text(), cell->text(QAccessible::Name));
    }
    box->closeDropDown();
    EXPECT_EQ(said.value(QStringLiteral("mod2")),
              QStringLiteral("mod2, operator, speaking, microphone blocked, punished"));
    EXPECT_EQ(said.value(QStringLiteral("alice")), QStringLiteral("alice, user"));
    EXPECT_EQ(said.value(QStringLiteral("boss")), QStringLiteral("boss, owner"));
  }
}

// The check above finds a nameless control: a picture-only button fails it
// until it gets a name.
TEST_F(AccessibilityTest, ThePictureOnlyButtonFailsTheCheck) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  field->setAccessibleName(QStringLiteral("Reason"));
  auto* button = new QToolButton(&window);
  button->setIcon(QIcon(QPixmap(16, 16)));
  EXPECT_EQ(unnamedControls(&window).size(), 1);
  button->setAccessibleName(QStringLiteral("Kick"));
  EXPECT_TRUE(unnamedControls(&window).isEmpty());
}

// The order check finds Tab going back: the third button of a row reached before the second.
TEST_F(AccessibilityTest, AReversedTabOrderFailsTheCheck) {
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* first = new QPushButton(QStringLiteral("First"), &window);
  auto* second = new QPushButton(QStringLiteral("Second"), &window);
  auto* third = new QPushButton(QStringLiteral("Third"), &window);
  row->addWidget(first);
  row->addWidget(second);
  row->addWidget(third);
  window.show();
  QApplication::processEvents();
  EXPECT_TRUE(backwardSteps(&window).isEmpty());
  QWidget::setTabOrder(first, third);  // first, third, second
  EXPECT_EQ(backwardSteps(&window).size(), 1);
}

}  // namespace
}  // namespace zorva
