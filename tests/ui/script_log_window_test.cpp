/*
 * Event-script runs collected by the session's script host are listed in the script log window,
 * newest first, each with its file and any error lines under it; a double click on an error line
 * hands the script file to the shell. The first test goes through the running program with fake
 * platform services and opens the window from the application menu. The second builds the window
 * directly over a ScriptRuns list and the real desktop shell, and catches the resulting file
 * address with a Qt URL handler.
 */
#include "ui/script_log_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "app/script_host.h"
#include "app/session.h"
#include "platform/fake/fake_platform.h"
#include "support/running_program.h"
#ifndef Q_OS_WIN
#include "platform/linux/desktop_shell.h"
#endif

namespace zorva {
namespace {

// Stands in for the desktop's handler of file addresses.
class FileHandler : public QObject {
  Q_OBJECT
 public:
  // Each address the desktop services pass to open() is appended in order.
  QList<QUrl> opened;
 public Q_SLOTS:
  // setUrlHandler invokes this method by its name "open", so it must be a slot; the .moc include
  // at the end of the file provides the meta-object code.
  void open(const QUrl& url) { opened.append(url); }
};

class ScriptLogWindowTest : public ::testing::Test {
 protected:
  // The body is written as UTF-8 into the temporary folder, and the full path is returned. QFile's
  // destructor closes the file before the path is used. A failed open only records a non-fatal
  // failure, and the path is still returned.
  QString script(const QString& name, const QString& body) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body.toUtf8());
    return path;
  }
  // The error items of the window: those that name a place.
  static QList<QTreeWidgetItem*> errorItems(QTreeWidget* view) {
    QList<QTreeWidgetItem*> found;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
      for (int j = 0; j < view->topLevelItem(i)->childCount(); ++j)
        if (!view->topLevelItem(i)->child(j)->text(1).isEmpty()) found.append(view->topLevelItem(i)->child(j));
    return found;
  }
  // A double click as the window system delivers it: press, release, double click, release.
  static void doubleClick(QTreeWidget* view, QTreeWidgetItem* item) {
    // The item is scrolled into view first so that its rectangle's centre lies inside the
    // viewport.
    view->scrollToItem(item);
    const QPoint at = view->visualItemRect(item).center();
    // mouseClick supplies the press and release. The double-click event is then sent by hand,
    // followed by a final release, giving the four-event order described above.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &twice);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  // The temporary folder and every script written into it are removed when the fixture ends.
  QTemporaryDir dir_;
  platform::FakePlatform fakes_;
};

TEST_F(ScriptLogWindowTest, AFailingRunIsListedWithItsFileAndADoubleClickOpensIt) {
  testing::RunningProgram window(fakes_.services());
  // Both timings are zero here, unlike the 0, 60000 the other window tests use.
  window->setTimings(0, 0);
  const QString good = script(QStringLiteral("good.zvs"), QStringLiteral("begin end."));
  const QString bad =
      script(QStringLiteral("bad.zvs"), QStringLiteral("var a: integer;\nbegin\n  a := 0;\n  a := 1 div a;\nend.\n"));
  // The failing script runs before the good one, so the good run ends up listed first.
  window->session().scripts().RunEventScript(bad);
  window->session().scripts().RunEventScript(good);

  // The application menu's entry opens the window.
  QAction* entry = window->applicationMenu()->findChild<QAction*>(QStringLiteral("scriptLogEntry"));
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  ScriptLogWindow* log = window->scriptLog();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->isVisible());
  QTreeWidget* view = log->view();
  // Newest first, each run with its file.
  ASSERT_EQ(view->topLevelItemCount(), 2);
  EXPECT_TRUE(view->topLevelItem(0)->text(0).endsWith(QStringLiteral("good.zvs")));
  // Column 1 of a run item holds the full script path, while column 0 only ends with the file
  // name.
  EXPECT_EQ(view->topLevelItem(1)->text(1), bad);
  const QList<QTreeWidgetItem*> errors = errorItems(view);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0]->parent(), view->topLevelItem(1));
  EXPECT_EQ(errors[0]->text(0), QStringLiteral("EDivByZero: Division by zero at 0.3 (line 4, column 8)"));
  EXPECT_EQ(errors[0]->text(1), QStringLiteral("line 4, column 8"));

  // A double click on a line that is no error opens nothing; on the error, the script.
  doubleClick(view, view->topLevelItem(1)->child(0));
  EXPECT_TRUE(fakes_.shell.opened.isEmpty());
  doubleClick(view, errors[0]);
  EXPECT_EQ(fakes_.shell.opened, QStringList{bad});

  // A later run shows up while the window is open.
  window->session().scripts().RunEventScript(
      script(QStringLiteral("broken.zvs"), QStringLiteral("begin\n  SendRoom('x' true);\nend.")));
  // The window updates while open: the new run becomes top item 0, so the third run is listed
  // without reopening.
  ASSERT_EQ(view->topLevelItemCount(), 3);
  EXPECT_EQ(view->topLevelItem(0)->text(1), dir_.filePath(QStringLiteral("broken.zvs")));
  ASSERT_EQ(errorItems(view).size(), 2);
  // errorItems scans runs from the top, so first() is the error of the newest run, broken.zvs.
  doubleClick(view, errorItems(view).first());
  EXPECT_EQ(fakes_.shell.opened.last(), dir_.filePath(QStringLiteral("broken.zvs")));
}

// The real shell hands the file to the desktop as a file address.
TEST_F(ScriptLogWindowTest, TheDesktopShellOpensTheScriptFile) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "the Windows shell opens files without Qt's address handlers";
#else
  FileHandler handler;
  // QDesktopServices routes every "file" address to handler's open slot until the handler is
  // unset.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &handler, "open");
  platform::DesktopShell shell;
  ScriptRuns runs;
  const QString bad = script(QStringLiteral("bad.zvs"), QStringLiteral("begin end."));
  // A run is started for the file, and one line naming a place is appended, so that line becomes
  // the only error item.
  runs.begin(bad, QDateTime::currentDateTime());
  runs.append(QStringLiteral("Exception: boom at 0.1 (line 1, column 7)"));
  ScriptLogWindow log(runs, shell);
  log.show();
  const QList<QTreeWidgetItem*> errors = errorItems(log.view());
  ASSERT_EQ(errors.size(), 1);
  doubleClick(log.view(), errors[0]);
  // The handler is unset while the local FileHandler still exists.
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  // The shell passes the script as a local-file address built from its path.
  EXPECT_EQ(handler.opened, QList<QUrl>{QUrl::fromLocalFile(bad)});
#endif
}

}  // namespace
}  // namespace zorva

#include "script_log_window_test.moc"
