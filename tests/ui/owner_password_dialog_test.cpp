#include "ui/owner_password_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace zorva {
namespace {

// Answers the next modal password dialog: records what it showed, then types
// the text and confirms, or cancels when there is no text.
struct Answer {
  void arm(std::optional<QString> typed) {
    QTimer::singleShot(0, [this, typed] {
      auto* dialog = qobject_cast<OwnerPasswordDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      title = dialog->windowTitle();
      startedEmpty = dialog->input()->text().isEmpty();
      masked = dialog->input()->echoMode() == QLineEdit::Password;
      footer = dialog->findChild<QLabel*>(QStringLiteral("footer"))->text();
      if (typed) {
        dialog->input()->setText(*typed);
        dialog->accept();
      } else {
        dialog->reject();
      }
    });
  }
  QString title, footer;
  bool startedEmpty = false, masked = false;
};

TEST(OwnerPasswordDialogTest, MaskedEmptyEachTimeAndTrimmed) {
  DialogRolePrompts prompts(nullptr);
  Answer answer;
  answer.arm(QStringLiteral("  s3cret "));
  EXPECT_EQ(prompts.OwnerPassword(), QStringLiteral("s3cret"));
  EXPECT_EQ(answer.title, QStringLiteral("Owner permission required"));
  EXPECT_TRUE(answer.masked);
  EXPECT_TRUE(answer.startedEmpty);
  EXPECT_TRUE(
      answer.footer.startsWith(QStringLiteral("When you enter the room owner password, you confirm the command.")));

  // The next opening starts empty again; Cancel gives nothing.
  answer.startedEmpty = false;
  answer.arm(std::nullopt);
  EXPECT_EQ(prompts.OwnerPassword(), std::nullopt);
  EXPECT_TRUE(answer.startedEmpty);
}

}  // namespace
}  // namespace zorva
