/*
 * Tests DialogPrompts::askName with a fake shell. askName blocks in a modal dialog, so the input
 * is scheduled beforehand with a zero-delay timer that runs inside the dialog's event loop. That
 * timer types and pastes text into the name field and accepts the dialog.
 */
#include "ui/dialog_prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/fake/fake_platform.h"

namespace zorva {
namespace {

TEST(DialogPrompts, ANewPackNameKeepsOnlyTheAllowedCharacters) {
  platform::FakeShell shell;
  DialogPrompts prompts(nullptr, shell);
  // This must be scheduled before askName, because askName does not return until the dialog
  // closes.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("Night/Shift 2.0!"));
    QApplication::clipboard()->setText(QStringLiteral("-x y"));
    edit->paste();
    dialog->accept();
  });
  const std::optional<QString> name =
      prompts.askName(QStringLiteral("New pack"), QStringLiteral("Enter a name for your new pack"),
                      QStringLiteral("Use only alphanumerical characters!"),
                      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789."));
  ASSERT_TRUE(name.has_value());
  // Typed "Night/Shift 2.0!" and pasted "-x y" lose the "/", spaces, "!" and "-", leaving only
  // allowed characters: "NightShift2.0xy".
  EXPECT_EQ(*name, QStringLiteral("NightShift2.0xy"));
}

}  // namespace
}  // namespace zorva
