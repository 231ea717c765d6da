/*
 * Combines a nickname line edit with a popup listing the room's users. render rebuilds rows_ (the
 * markup of each row) from the user list and the chosen filter keyword, then fills the list with
 * the nicknames in the same order. RowDelegate reads rows_ by reference to paint, and
 * takeSelection reads it to turn the selected rows into box text, so rows_ and the list items must
 * stay the same length and order. One event filter serves four widgets: Enter in the edit is
 * swallowed and signalled, other key releases trigger completion, hiding the popup takes the
 * selection, and a click in the list closes the popup once the row is selected unless Ctrl holds a
 * bulk pick open.
 */
#include "ui/nickname_box.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "room/user_list.h"
#include "room/user_list_render.h"
#include "ui/markup.h"
#include "ui/pictures.h"

#include "translation/catalogs.h"

namespace zorva {

namespace {

// Draws a row as its markup reads, kept by the box row for row: the teen
// background, the picture at the left, and 20 pixels in the nickname, coloured
// and bold as marked. The row is painted directly, not through a text document.
class RowDelegate : public QStyledItemDelegate {
 public:
  // Keeps a reference to the box's rows_, so every re-render is painted without the delegate being
  // told.
  RowDelegate(const QStringList& rows, QObject* parent) : QStyledItemDelegate(parent), rows_(rows) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // value() returns an empty string when the row index is past the end of rows_, so painting
    // never indexes out of range.
    const UserRowLook look = userRowLook(rows_.value(index.row()));
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    // Clipping keeps a picture or a long nickname from drawing over the neighbouring rows.
    painter->setClipRect(option.rect);
    QColor text = option.palette.color(QPalette::Text);
    // Selection wins over the teen background: a selected teen row is drawn highlighted, not
    // yellow.
    if (selected) {
      painter->fillRect(option.rect, option.palette.highlight());
      text = option.palette.color(QPalette::HighlightedText);
    } else if (look.teen) {
      painter->fillRect(option.rect, QColor(0xff, 0xff, 0x80));
      text = Qt::black;  // readable on yellow whatever the skin
    }
    // A marked colour replaces the text colour even on selected and teen rows; only plain rows get
    // the dark-palette lift.
    if (!look.colour.isEmpty()) {
      text = QColor::fromString(look.colour);
      // On a dark palette the dark role colours are lifted to a light shade of their hue.
      if (!selected && !look.teen && option.palette.color(QPalette::Base).lightness() < 128)
        text = liftColourForDarkBackground(text);
    }
    QFont font = option.font;
    font.setBold(look.bold);
    const QFontMetrics metrics(font);
    // A margin of one pixel; picture and nickname share the top line, the
    // picture standing on the nickname's baseline unless it is taller.
    const QPixmap picture = look.picture.isEmpty() ? QPixmap() : Pictures::named(look.picture, painter->device()->devicePixelRatioF());
    const int top = option.rect.top() + kMargin;
    const QSizeF size = picture.deviceIndependentSize();
    // The picture's bottom sits at top + lineAscent. With a font ascent of 12 and a 10-pixel
    // picture, lineAscent is 12 and the picture's bottom meets the baseline at top + 12. A
    // 16-pixel picture gives lineAscent 16, so its top is at top and it reaches 4 pixels below the
    // baseline.
    const int lineAscent = std::max(metrics.ascent(), int(size.height()));
    if (!picture.isNull())
      painter->drawPixmap(QPointF(option.rect.left() + kMargin, top + lineAscent - size.height()), picture);
    painter->setFont(font);
    painter->setPen(text);
    // The nickname always starts kIndent pixels in, with or without a picture, so the names line
    // up.
    painter->drawText(QPoint(option.rect.left() + kMargin + kIndent, top + metrics.ascent()), look.nickname);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Each row is a fixed 20 pixels high, which is what setUniformItemSizes on the list relies on.
    return QSize(option.rect.width(), 20);
  }

 private:
  static constexpr int kMargin = 1;
  static constexpr int kIndent = 20;
  const QStringList& rows_;
};

}  // namespace

NicknameBox::NicknameBox(const UserList& users, QWidget* parent)
    : QWidget(parent),
      users_(users),
      edit_(new QLineEdit(this)),
      dropButton_(new QToolButton(this)),
      clearButton_(new QPushButton(QStringLiteral("Clear"), this)),
      popup_(new QFrame(this, Qt::Popup)),
      header_(new QLabel(popup_)),
      filterButton_(new QToolButton(popup_)),
      filterMenu_(new QMenu(this)),
      list_(new QListWidget(popup_)),
      footerNote_(new QLabel(popup_)),
      footerButton_(new QPushButton(popup_)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  edit_->setObjectName(QStringLiteral("nickname"));
  edit_->setPlaceholderText(QStringLiteral("Nickname"));
  edit_->setAccessibleName(QStringLiteral("Nickname"));
  // The edit is filtered for Enter and for completion on key release.
  edit_->installEventFilter(this);
  dropButton_->setArrowType(Qt::DownArrow);
  dropButton_->setAccessibleName(QStringLiteral("Room users"));
  list_->setAccessibleName(QStringLiteral("Room users"));
  row->addWidget(edit_, 1);
  row->addWidget(dropButton_);
  row->addWidget(clearButton_);

  popup_->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(popup_);
  column->setContentsMargins(2, 2, 2, 2);
  auto* head = new QHBoxLayout;
  head->addWidget(header_, 1);
  filterButton_->setText(QStringLiteral("Filter"));
  head->addWidget(filterButton_);
  column->addLayout(head);
  // The delegate is handed rows_ itself, not a copy.
  list_->setItemDelegate(new RowDelegate(rows_, list_));
  list_->setUniformItemSizes(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Mouse releases are watched on the viewport, where the list receives its clicks.
  list_->viewport()->installEventFilter(this);
  column->addWidget(list_, 1);
  auto* foot = new QHBoxLayout;
  foot->addWidget(footerNote_, 1);
  foot->addWidget(footerButton_);
  column->addLayout(foot);
  // The popup is watched for its Hide event, whatever closes it.
  popup_->installEventFilter(this);

  auto* group = new QActionGroup(filterMenu_);
  // The filter entries form an exclusive group. The entry with an empty keyword starts checked,
  // matching filter_, which starts empty.
  for (const UserFilterEntry& entry : userFilterMenu()) {
    QAction* action = filterMenu_->addAction(entry.caption);
    action->setCheckable(true);
    action->setChecked(entry.keyword.isEmpty());
    group->addAction(action);
    const QString keyword = entry.keyword;
    // The keyword is captured by value, because entry does not outlive the loop.
    connect(action, &QAction::triggered, this, [this, keyword] { chooseFilter(keyword); });
  }
  connect(filterButton_, &QToolButton::clicked, this, [this] { filterMenu_->popup(QCursor::pos()); });
  connect(dropButton_, &QToolButton::clicked, this, &NicknameBox::openDropDown);
  connect(clearButton_, &QPushButton::clicked, edit_, &QLineEdit::clear);
  connect(footerButton_, &QPushButton::clicked, this, &NicknameBox::closeDropDown);
  // The signal also fires for setText, from completion, selection or Clear, and not only for
  // typing.
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) { Q_EMIT textEdited(text.trimmed()); });
  // The box starts in bulk mode with its first-show layout.
  applySelectionMode(true, true);
}

QString NicknameBox::text() const { return edit_->text(); }
void NicknameBox::setText(const QString& text) { edit_->setText(text); }

void NicknameBox::applySelectionMode(bool bulk, bool atFirstShow) {
  bulk_ = bulk;
  // Several rows only with Ctrl held, as the footer says.
  list_->setSelectionMode(bulk ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  // At first show the footer note is empty and Filter is usable only in bulk mode.
  if (atFirstShow) {
    filterButton_->setEnabled(bulk);
    footerNote_->clear();
    footerButton_->setText(_("Get selected users"));
    footerButton_->setVisible(bulk);
    return;
  }
  // Later calls leave the Filter button's enabled state as it was.
  footerNote_->setText(bulk ? QStringLiteral("<small>") + _("Hold CTRL for multi-select") + QStringLiteral("</small>") : QString());
  footerButton_->setText(_("Done"));
  footerButton_->setVisible(bulk);
}

void NicknameBox::render() {
  list_->clearSelection();
  list_->clear();
  // rows_ is replaced after the old items are gone, and item i's nickname is taken from rows_[i]
  // below.
  rows_ = renderUserList(users_, filter_);
  QStringList nicknames;
  nicknames.reserve(rows_.size());
  for (const QString& markup : rows_) nicknames.append(rowNickname(markup));
  // All rows in one insertion: the view is told once, not once per row.
  list_->addItems(nicknames);
  // What each row says to a screen reader. Nothing on screen changes, so the
  // view is not told row by row.
  const QString speakerName = speaker_ ? speaker_() : QString();
  // With no speaker callback or an empty name, speaker stays -1 and no row is marked as the
  // speaker.
  const int speaker = speakerName.isEmpty() ? -1 : users_.findUser(speakerName);
  {
    // Blocking the model's signals stops a dataChanged from reaching the view for each row's
    // setData.
    const QSignalBlocker quiet(list_->model());
    for (int i = 0; i < list_->count(); ++i) {
      const int index = users_.findUser(nicknames[i]);
      // A row whose nickname the user list cannot find keeps no accessible text.
      if (index < 0) continue;
      const TUserlist& user = users_.records()[index];
      list_->item(i)->setData(Qt::AccessibleTextRole, userRowAccessibleText(user, index == speaker));
    }
  }
  header_->setText(renderedHeader(int(rows_.size())));
  list_->scrollToTop();
}

void NicknameBox::chooseFilter(const QString& keyword) {
  filter_ = keyword;
  const QList<UserFilterEntry> entries = userFilterMenu();
  // The menu's actions were created in userFilterMenu order, so action i matches entry i; the loop
  // stops at the shorter of the two lists.
  for (int i = 0; i < entries.size() && i < filterMenu_->actions().size(); ++i)
    filterMenu_->actions()[i]->setChecked(entries[i].keyword == keyword);
  render();
}

void NicknameBox::openDropDown() {
  render();
  // As wide as the nickname box with its buttons.
  const QPoint below = mapToGlobal(QPoint(0, height()));
  // The popup's top-left is the box's bottom-left in screen coordinates. It is at least 220 pixels
  // wide and always 300 tall.
  popup_->setGeometry(below.x(), below.y(), std::max(width(), 220), 300);
  popup_->show();
}

bool NicknameBox::isDroppedDown() const { return popup_->isVisible(); }

void NicknameBox::closeDropDown() {
  if (popup_->isVisible()) popup_->hide();  // the hide event takes the selection
}

void NicknameBox::takeSelection() {
  QStringList selected;
  for (int i = 0; i < list_->count(); ++i) {
    // The selected rows' markup is collected in list order, not click order.
    if (list_->item(i)->isSelected()) selected.append(rows_[i]);
  }
  const QString text = boxTextForSelection(selected, bulk_);
  // With nothing selected (or when boxTextForSelection gives nothing), the box keeps its text.
  if (!text.isEmpty()) edit_->setText(text);
}

void NicknameBox::complete() {
  // Only the text up to the caret is matched, so typing in the middle completes from what is
  // before the caret.
  const QString prefix = edit_->text().left(edit_->cursorPosition());
  if (prefix.isEmpty()) return;
  const QString found = completeNickname(completionList(users_), prefix);
  if (found.isEmpty()) return;
  const int caret = edit_->cursorPosition();
  edit_->setText(found);
  // With "ali" typed and the caret at 3, completing to "alice" gives a selection from 5 with
  // length -2. That selects "ce" backwards and leaves the caret at 3, so the next typed character
  // replaces the suggested part.
  edit_->setSelection(int(found.size()), caret - int(found.size()));  // the completed part, caret kept
}

bool NicknameBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter is consumed here, so the line edit never handles it itself.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Q_EMIT enterPressed();
      return true;
    }
  }
  if (watched == edit_ && event->type() == QEvent::KeyRelease) {
    // Backspace and Delete are skipped so that removing a suggested part does not complete it
    // straight back. Navigation keys are skipped so that moving the caret does not re-complete.
    static const int skipped[] = {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Delete,
                                  Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,    Qt::Key_Down};
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (std::find(std::begin(skipped), std::end(skipped), key) == std::end(skipped)) complete();
  }
  // Every way the popup closes (the footer button, a click outside, closeDropDown) takes the
  // selection here.
  if (watched == popup_ && event->type() == QEvent::Hide) takeSelection();
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // Ctrl is read at release time and captured, since the queued call runs after the key may be
    // let go.
    const bool ctrl = ctrlHeld_ ? ctrlHeld_() : (QApplication::keyboardModifiers() & Qt::ControlModifier);
    // Let the click select its row first, then close unless Ctrl keeps a bulk pick open.
    QMetaObject::invokeMethod(
        this,
        [this, ctrl] {
          // A click that selects nothing, such as one below the last row, leaves the popup open.
          if (!list_->selectedItems().isEmpty() && !(bulk_ && ctrl)) closeDropDown();
        },
        Qt::QueuedConnection);
  }
  // Events are never consumed here except Enter, so every other event still reaches the watched
  // widget.
  return QWidget::eventFilter(watched, event);
}

}  // namespace zorva
