/*
 * Builds the modal dialogs through which the owner dashboard asks its questions. Each
 * DialogOwnerPrompts method creates a QDialog on the stack over parent_ and lays out its head with
 * frame(). It then adds its own inputs, and where needed a footer through addFooter() and a
 * standard button box through addButtons(). It runs exec() and reads the answer out of the child
 * widgets before the dialog is destroyed at return. All children are parented to the dialog, so
 * they go with it. The server filter dialog skips the button box and records which of its three
 * buttons was pressed in a captured local.
 */
#include "ui/owner_dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "translation/catalogs.h"

namespace zorva {

namespace {

// The frame every dialog here shares: a title, an optional icon beside a bold
// instruction line, and a vertical layout for the rest.
QVBoxLayout* frame(QDialog& dialog, const QString& name, const QString& title, const QString& instruction,
                   QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
  // The object name is what lets a dialog be found, as listed in the header.
  dialog.setObjectName(name);
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* head = new QHBoxLayout;
  // SP_CustomBase is the default, and it means no icon at all; only confirm() and ownerPassword()
  // pass a real one.
  if (icon != QStyle::SP_CustomBase) {
    auto* picture = new QLabel(&dialog);
    QIcon picked = dialog.style()->standardIcon(icon);
    // Styles without a shield picture show the warning one instead.
    if (picked.isNull()) picked = dialog.style()->standardIcon(QStyle::SP_MessageBoxWarning);
    picture->setPixmap(picked.pixmap(32, 32));
    head->addWidget(picture);
  }
  // The instruction is escaped, so any markup in it shows literally and only the <b> wrapper is
  // interpreted.
  auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(instruction.toHtmlEscaped()), &dialog);
  heading->setObjectName(QStringLiteral("instruction"));
  // Stretch 1 gives the heading all the width left beside the fixed 32x32 icon.
  head->addWidget(heading, 1);
  layout->addLayout(head);
  return layout;
}

// An empty text adds nothing, not even the warning icon, so callers may pass an empty footer
// freely.
void addFooter(QDialog& dialog, QVBoxLayout* layout, const QString& text, bool warning, bool rich) {
  if (text.isEmpty()) return;
  auto* row = new QHBoxLayout;
  if (warning) {
    auto* icon = new QLabel(&dialog);
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    row->addWidget(icon, 0, Qt::AlignTop);
  }
  auto* footer = new QLabel(&dialog);
  footer->setObjectName(QStringLiteral("footer"));
  // With rich false, any markup in the footer shows as plain characters.
  footer->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
  footer->setWordWrap(true);
  footer->setText(text);
  row->addWidget(footer, 1);
  layout->addLayout(row);
}

// Ok and Yes carry the accept role and end exec() with Accepted; Cancel, No, Escape and closing
// the window end it with Rejected.
QDialogButtonBox* addButtons(QDialog& dialog, QVBoxLayout* layout, QDialogButtonBox::StandardButtons buttons) {
  auto* box = new QDialogButtonBox(buttons, &dialog);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(box);
  return box;
}

}  // namespace

// The result comes from the captured answer rather than from exec(). The Cancel button also calls
// accept(), so the exec() result says nothing about the choice.
FilterAnswer DialogOwnerPrompts::askServerFilter(const QString& filterTitle, const QString& description) {
  QDialog dialog(parent_);
  QVBoxLayout* layout = frame(dialog, QStringLiteral("ServerFilter"), _("Server Filter"), filterTitle);
  auto* content = new QLabel(description, &dialog);
  content->setObjectName(QStringLiteral("content"));
  content->setWordWrap(true);
  layout->addWidget(content);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // Starting at Cancel covers Escape and the window's close button, which reject without touching
  // answer.
  FilterAnswer answer = FilterAnswer::Cancel;
  struct Choice {
    const char* name;
    const char* caption;
    FilterAnswer answer;
  };
  for (const Choice& choice :
       {Choice{"turnOn", "Turn ON", FilterAnswer::TurnOn}, Choice{"turnOff", "Turn OFF", FilterAnswer::TurnOff},
        Choice{"cancel", "Cancel", FilterAnswer::Cancel}}) {
    auto* button = new QPushButton(QString::fromLatin1(choice.caption), &dialog);
    button->setObjectName(QString::fromLatin1(choice.name));
    // No button is made the default through focus, so pressing Enter does not pick an answer on
    // its own.
    button->setAutoDefault(false);
    const FilterAnswer value = choice.answer;
    // Capturing dialog and answer by reference works because a click can only be handled inside
    // exec(), while both locals are alive. The value is copied into each button's lambda.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, value] {
      answer = value;
      dialog.accept();
    });
    row->addWidget(button);
  }
  layout->addLayout(row);
  dialog.exec();
  return answer;
}

std::optional<QString> DialogOwnerPrompts::askText(const TextDialog& request) {
  QDialog dialog(parent_);
  QVBoxLayout* layout = frame(dialog, request.name, request.title, request.instruction);
  QLineEdit* line = nullptr;
  QPlainTextEdit* lines = nullptr;
  // Exactly one of line and lines is created, and both are named "input". The return below relies
  // on this.
  if (request.multiLine) {
    lines = new QPlainTextEdit(&dialog);
    lines->setObjectName(QStringLiteral("input"));
    layout->addWidget(lines);
  } else {
    line = new QLineEdit(&dialog);
    line->setObjectName(QStringLiteral("input"));
    layout->addWidget(line);
  }
  addFooter(dialog, layout, request.footer, request.footerWarning, request.footerRich);
  addButtons(dialog, layout, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // An accepted empty input gives an empty string, not nullopt, so "cancelled" and "left blank"
  // stay distinguishable.
  return lines ? lines->toPlainText() : line->text();
}

std::optional<QString> DialogOwnerPrompts::askChoice(const ChoiceDialog& request) {
  QDialog dialog(parent_);
  QVBoxLayout* layout = frame(dialog, request.name, request.title, request.instruction);
  auto* choices = new QComboBox(&dialog);
  choices->setObjectName(QStringLiteral("choices"));
  choices->addItems(request.choices);
  choices->setCurrentIndex(request.defaultChoice);  // -1 leaves the list without a choice
  layout->addWidget(choices);
  addButtons(dialog, layout, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Pressing Ok while nothing is selected gives an empty string. For example, defaultChoice -1
  // with an untouched list returns QString(), while Cancel returns nullopt.
  return choices->currentIndex() < 0 ? QString() : choices->currentText();
}

bool DialogOwnerPrompts::confirm(const ConfirmDialog& request) {
  QDialog dialog(parent_);
  QVBoxLayout* layout = frame(dialog, request.name, request.title, request.instruction, QStyle::SP_MessageBoxQuestion);
  auto* content = new QLabel(request.content, &dialog);
  content->setObjectName(QStringLiteral("content"));
  content->setWordWrap(true);
  layout->addWidget(content);
  // The details text starts hidden; this checkable button shows it.
  auto* expand = new QToolButton(&dialog);
  expand->setObjectName(QStringLiteral("expand"));
  expand->setText(_("See details"));
  expand->setCheckable(true);
  expand->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  expand->setArrowType(Qt::RightArrow);
  layout->addWidget(expand);
  auto* expanded = new QLabel(request.expandedText, &dialog);
  expanded->setObjectName(QStringLiteral("expandedText"));
  expanded->setWordWrap(true);
  expanded->setVisible(false);
  layout->addWidget(expanded);
  // Each toggle swaps three things together: the label's visibility, the arrow (right when closed,
  // down when open) and the button caption.
  QObject::connect(expand, &QToolButton::toggled, &dialog, [expand, expanded](bool open) {
    expanded->setVisible(open);
    expand->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    expand->setText(open ? _("Hide details") : _("See details"));
  });
  addButtons(dialog, layout, QDialogButtonBox::Yes | QDialogButtonBox::No);
  // True only for Yes. No, Escape and closing the window all give false.
  return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> DialogOwnerPrompts::ownerPassword() {
  QDialog dialog(parent_);
  QVBoxLayout* layout = frame(dialog, QStringLiteral("OwnerPassword"), _("Owner permission required"),
                              _("Owner Password"), QStyle::SP_VistaShield);
  auto* input = new QLineEdit(&dialog);
  input->setObjectName(QStringLiteral("input"));
  input->setEchoMode(QLineEdit::Password);
  layout->addWidget(input);
  addFooter(dialog, layout,
            _("When you enter the room owner password, you confirm the command. Be sure you know what you "
              "are doing. If you don't, it can be a good idea to ask your room administrator or hoster."),
            true, false);
  addButtons(dialog, layout, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The password is returned exactly as typed, without trimming.
  return input->text();
}

}  // namespace zorva
