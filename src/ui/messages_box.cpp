/*
 * Builds the messages box window. Two tabs each hold a bar over a MessagesView: the Global tab has
 * the F/O/P/W group toggles, and the Private tab has a nickname box. One input box below the tabs
 * serves both. Each view shows a document that belongs to MessagesBoxLogic. The window passes
 * sends, link clicks, clears, tab changes and activation on to the logic, and answers its
 * lineAdded, marksChanged and inputColourChanged signals. The window's place is read from settings
 * when it is built and written on every hide and close. Tab index 0 is always Global and 1 is
 * Private, matching the cast to MessagesBoxLogic::Tab.
 */
#include "ui/messages_box.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <cmath>

#include "messages/emoticon_table.h"
#include "messages/messages_box_logic.h"
#include "messages/site_addresses.h"
#include "platform/shell.h"
#include "settings/data_folders.h"
#include "settings/settings_store.h"
#include "settings/window_place.h"
#include "translation/catalogs.h"
#include "ui/messages_view.h"
#include "ui/nickname_box.h"
#include "ui/screen_place.h"
#include "ui/window_texts.h"

namespace zorva {

namespace {

// The settings key for the window's geometry: read in the constructor, written by savePlace.
const QString kPlace = QStringLiteral("PosMsgBox");

QIcon markIcon() {
  // Drawn for the sharpest screen present.
  const qreal ratio = std::ceil(qApp->devicePixelRatio());
  QPixmap dot(QSize(10, 10) * ratio);
  dot.setDevicePixelRatio(ratio);
  dot.fill(Qt::transparent);
  QPainter p(&dot);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 140, 0));
  // The 8×8 dot sits one pixel inside the 10×10 square, so its antialiased edge is not clipped.
  p.drawEllipse(1, 1, 8, 8);
  return QIcon(dot);
}

}  // namespace

MessagesBox::MessagesBox(MessagesBoxLogic& logic, const UserList& users, SettingsStore& settings,
                         platform::Shell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window), logic_(logic), settings_(settings), shell_(shell), users_(users) {
  setObjectName(QStringLiteral("messagesBox"));
  setWindowTitle(QStringLiteral("Messages Box"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setMinimumSize(314, 260);
  resize(420, 360);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("messageTabs"));
  tabs_->addTab(buildGlobalPage(), QStringLiteral("Global"));
  tabs_->addTab(buildPrivatePage(), QStringLiteral("Private"));
  layout->addWidget(tabs_, 1);

  input_ = new QTextEdit(this);
  input_->setObjectName(QStringLiteral("messageInput"));
  input_->setAccessibleName(QStringLiteral("Message to send"));
  input_->setAcceptRichText(false);
  input_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Three text lines plus 12 pixels for the frame and margins.
  input_->setFixedHeight(input_->fontMetrics().lineSpacing() * 3 + 12);
  // The filter is what lets eventFilter turn Return and Enter into send.
  input_->installEventFilter(this);
  input_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(input_);
  // buildMenus connects the input menu's actions to input_, so it must run after input_ exists.
  buildMenus();

  for (int tab : {0, 1}) {
    // views_ is filled by the two page builders called above.
    MessagesView* v = views_[static_cast<size_t>(tab)];
    v->showDocument(logic_.view(MessagesBoxLogic::Tab(tab)).document());
    connect(v, &MessagesView::linkClicked, this, [this, tab](int position) {
      // The logic's view for the clicked tab turns the position into link text, and the logic
      // opens it.
      logic_.openLink(logic_.view(MessagesBoxLogic::Tab(tab)).linkTextAt(position));
    });
  }
  // A view follows the newest line once per turn of the event loop, not once per
  // line: following measures the newest paragraphs.
  connect(&logic_, &MessagesBoxLogic::lineAdded, this, [this](int tab) {
    // Example: two lines arrive on tab 0, then one on tab 1, in the same turn. The first schedules
    // the call, and the others only set their flag. The queued call scrolls each view once and
    // clears its flag with exchange.
    const bool scheduled = followNewest_[0] || followNewest_[1];
    followNewest_[static_cast<size_t>(tab)] = true;
    if (scheduled) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
          for (int t : {0, 1})
            if (std::exchange(followNewest_[static_cast<size_t>(t)], false)) view(t)->showNewest();
        },
        Qt::QueuedConnection);
  });
  connect(&logic_, &MessagesBoxLogic::marksChanged, this, &MessagesBox::showMarks);
  connect(&logic_, &MessagesBoxLogic::inputColourChanged, this, [this](quint32 rgb) {
    QPalette palette = input_->palette();
    palette.setColor(QPalette::Text, QColor::fromRgb(rgb));
    input_->setPalette(palette);
  });
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    // Any index other than 1 counts as Global.
    logic_.setShownTab(index == 1 ? MessagesBoxLogic::PrivateTab : MessagesBoxLogic::GlobalTab);
  });

  // The stored place is used only when placeOnSomeScreen returns a rectangle; otherwise the window
  // keeps 420×360.
  if (const std::optional<QRect> place = placeOnSomeScreen(readWindowPlace(settings_, kPlace))) setGeometry(*place);
  tabs_->setCurrentIndex(0);
  // The first addTab already made tab 0 current before currentChanged was connected.
  // setCurrentIndex(0) therefore emits nothing, so the logic is told directly.
  logic_.setShownTab(MessagesBoxLogic::GlobalTab);
}

MessagesBox::~MessagesBox() = default;

QWidget* MessagesBox::buildGlobalPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(2, 2, 2, 2);
  auto* bar = new QHBoxLayout;
  // This order fixes groups_ indices 0–3, which groupButton and send's RecipientGroups rely on.
  const char* letters = "FOPW";
  const char* hints[] = {"Friends", "Operators", "Opplus", "Owners"};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QToolButton(page);
    button->setObjectName(QStringLiteral("group") + QLatin1Char(letters[i]));
    button->setText(QString(QLatin1Char(letters[i])));
    button->setToolTip(QString::fromLatin1(hints[i]));
    keepUntranslated(button);  // the group's letter, and the group's name as the room server spells it
    button->setCheckable(true);
    button->setChecked(i > 0);  // O, P and W are down at start
    groups_[static_cast<size_t>(i)] = button;
    bar->addWidget(button);
  }
  // palettes_[0] is still null while buildPalette runs here; buildPalette uses that to pick the
  // Global document.
  palettes_[0] = buildPalette(page);
  bar->addWidget(palettes_[0]);
  bar->addStretch(1);
  bar->addWidget(buildSendButton(page));
  bar->addWidget(buildMenuButton(page));
  column->addLayout(bar);
  views_[0] = new MessagesView(page);
  views_[0]->setObjectName(QStringLiteral("globalView"));
  views_[0]->setAccessibleName(QStringLiteral("Global"));
  column->addWidget(views_[0], 1);
  return page;
}

QWidget* MessagesBox::buildPrivatePage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(2, 2, 2, 2);
  auto* bar = new QHBoxLayout;
  nickname_ = new NicknameBox(users_, page);
  nickname_->setObjectName(QStringLiteral("messageNickname"));
  nickname_->applySelectionMode(false, true);
  bar->addWidget(nickname_, 1);
  palettes_[1] = buildPalette(page);
  bar->addWidget(palettes_[1]);
  bar->addWidget(buildSendButton(page));
  bar->addWidget(buildMenuButton(page));
  column->addLayout(bar);
  views_[1] = new MessagesView(page);
  views_[1]->setObjectName(QStringLiteral("privateView"));
  views_[1]->setAccessibleName(QStringLiteral("Private"));
  column->addWidget(views_[1], 1);
  return page;
}

QToolButton* MessagesBox::buildPalette(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("palette"));
  button->setToolTip(QStringLiteral("Emoticons"));
  button->setAccessibleName(QStringLiteral("Emoticons"));
  button->setPopupMode(QToolButton::InstantPopup);
  // A null palettes_[0] means this call builds the first palette, the Global tab's.
  const MessagesBoxLogic::Tab tab = palettes_[0] ? MessagesBoxLogic::PrivateTab : MessagesBoxLogic::GlobalTab;
  const QTextDocument* doc = logic_.view(tab).document();
  // Pictures come from the view document's image resources named "emoticon:N". A missing resource
  // gives a null pixmap.
  const auto pictureOf = [doc](int i) {
    return QPixmap::fromImage(
        doc->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("emoticon:%1").arg(i))).value<QImage>());
  };
  button->setIcon(QIcon(pictureOf(0)));
  auto* menu = new QMenu(button);
  // The grid of pictures is built when the palette first opens.
  const auto fill = [this, menu, pictureOf] {
    auto* grid = new QWidget(menu);
    auto* cells = new QGridLayout(grid);
    cells->setSpacing(1);
    cells->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < kEmoticonPictures; ++i) {
      auto* cell = new QToolButton(grid);
      cell->setObjectName(QStringLiteral("picture%1").arg(i));
      cell->setAutoRaise(true);
      const QPixmap picture = pictureOf(i);
      // A cell with no picture shows its code as text instead.
      if (picture.isNull())
        cell->setText(PaletteCodes()[i]);
      else
        cell->setIcon(QIcon(picture));
      cell->setToolTip(PaletteCodes()[i]);
      keepUntranslated(cell);
      connect(cell, &QToolButton::clicked, this, [this, menu, i] {
        // The menu closes before the code is inserted, so the focus can go back to the input box.
        menu->close();
        choosePicture(i);
      });
      cells->addWidget(cell, i / 10, i % 10);
    }
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(grid);
    menu->addAction(action);
  };
  connect(menu, &QMenu::aboutToShow, this, [menu, fill] {
    // The menu stays empty until the first fill, so later openings reuse the grid.
    if (menu->isEmpty()) fill();
  });
  // While one palette is open, neither palette button can be pressed.
  connect(menu, &QMenu::aboutToShow, this, [this] {
    for (QToolButton* p : palettes_)
      if (p) p->setEnabled(false);
  });
  connect(menu, &QMenu::aboutToHide, this, [this] {
    // Hiding either menu enables both palette buttons again.
    for (QToolButton* p : palettes_)
      if (p) p->setEnabled(true);
  });
  button->setMenu(menu);
  return button;
}

QPushButton* MessagesBox::buildSendButton(QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("Send"), parent);
  button->setObjectName(QStringLiteral("send"));
  connect(button, &QPushButton::clicked, this, &MessagesBox::send);
  return button;
}

QToolButton* MessagesBox::buildMenuButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("menuButton"));
  button->setText(QStringLiteral("..."));
  button->setToolTip(QStringLiteral("Menu"));
  // Both tabs' "..." buttons pop the same menu_ at the cursor.
  connect(button, &QToolButton::clicked, this, [this] { menu_->popup(QCursor::pos()); });
  return button;
}

void MessagesBox::buildMenus() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("messagesMenu"));
  menu_->addAction(QStringLiteral("Save Text..."), this, &MessagesBox::askSaveText);
  menu_->addAction(QStringLiteral("Clear Window"), this,
                   [this] { logic_.clearView(MessagesBoxLogic::Tab(tabs_->currentIndex())); });
  menu_->addSeparator();
  menu_->addAction(QStringLiteral("Shortcodes..."), this, [this] {
    OpenInBrowser(shell_, sitePage(settings_, Site::Product, QStringLiteral("help/customization/shortcodes/")));
  });
  menu_->addAction(QStringLiteral("Formating codes..."), this, [this] {
    OpenInBrowser(shell_,
                  sitePage(settings_, Site::Product, QStringLiteral("help/customization/message-box-rich-text/")));
  });

  inputMenu_ = new QMenu(this);
  inputMenu_->setObjectName(QStringLiteral("inputMenu"));
  inputMenu_->addAction(QStringLiteral("Cut"), QKeySequence(QStringLiteral("Ctrl+X")), input_, &QTextEdit::cut);
  inputMenu_->addAction(QStringLiteral("Copy"), QKeySequence(QStringLiteral("Ctrl+C")), input_, &QTextEdit::copy);
  inputMenu_->addAction(QStringLiteral("Paste"), QKeySequence(QStringLiteral("Ctrl+V")), input_, &QTextEdit::paste);
  inputMenu_->addSeparator();
  inputMenu_->addAction(QStringLiteral("Select All"), QKeySequence(QStringLiteral("Ctrl+A")), input_,
                        &QTextEdit::selectAll);
  // With CustomContextMenu set, this menu replaces QTextEdit's own context menu.
  connect(input_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { inputMenu_->popup(input_->mapToGlobal(at)); });
}

QToolButton* MessagesBox::groupButton(char letter) const {
  const QString letters = QStringLiteral("FOPW");
  // A letter outside "FOPW" gives null.
  const qsizetype i = letters.indexOf(QLatin1Char(letter));
  return i < 0 ? nullptr : groups_[static_cast<size_t>(i)];
}

void MessagesBox::open() {
  show();
  raise();
  activateWindow();
  input_->setFocus();
}

void MessagesBox::send() {
  bool sent = false;
  if (tabs_->currentIndex() == 1) {
    sent = logic_.SendPrivateMessage(nickname_->text(), input_->toPlainText());
  } else {
    // The buttons are set back from groups after the call, so any change the logic makes to the
    // recipients shows on them.
    RecipientGroups groups{groups_[0]->isChecked(), groups_[1]->isChecked(), groups_[2]->isChecked(),
                           groups_[3]->isChecked()};
    sent = logic_.SendGlobalMessage(groups, input_->toPlainText());
    groups_[0]->setChecked(groups.friends);
    groups_[1]->setChecked(groups.operators);
    groups_[2]->setChecked(groups.opplus);
    groups_[3]->setChecked(groups.owners);
  }
  // A failed send leaves the text in the input box.
  if (!sent) return;
  input_->clear();
  input_->setFocus();
}

void MessagesBox::choosePicture(int index) {
  // Inserted at the input box's cursor, replacing any selected text.
  input_->textCursor().insertText(PaletteCodes()[index]);
  input_->setFocus();
}

void MessagesBox::askSaveText() {
  QFileDialog dialog(this, _("Save Text as HTML"), documentsFolder(), _("HTML (*.html)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("html"));
  // Cancelling the dialog, or getting no file, saves nothing and does not beep.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  if (!saveText(dialog.selectedFiles().constFirst())) shell_.beep(platform::Beep::Error);
}

bool MessagesBox::saveText(const QString& path) {
  // The "images" folder beside the file is created first. If that fails, the HTML file is never
  // opened.
  const QString images = QFileInfo(path).absoluteDir().filePath(QStringLiteral("images"));
  if (!QDir().mkpath(images)) return false;
  const bool global = tabs_->currentIndex() == 0;
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  // The date in the short format and the time in the long format, in the system locale.
  const QString when =
      locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat);
  const QString title = (global ? _("Global Messages [%1]") : _("Private Messages [%1]")).arg(when);
  const RichTextDocument& doc = logic_.view(global ? MessagesBoxLogic::GlobalTab : MessagesBoxLogic::PrivateTab);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Picture paths in the HTML are given relative to the file, with the "images\" prefix. write
  // returns a negative number only on error.
  const bool written = file.write(doc.toHtml(title, QStringLiteral("images\\")).toUtf8()) >= 0;
  file.close();
  // The pictures are written even when the HTML write failed. The result is true only when both
  // succeed.
  return doc.writePictures(images) && written;
}

void MessagesBox::showMarks() {
  // Drawn once, on the first call.
  static const QIcon mark = markIcon();
  for (int tab : {0, 1}) {
    const bool marked = logic_.tabMarked(MessagesBoxLogic::Tab(tab));
    tabs_->setTabIcon(tab, marked ? mark : QIcon());
    // An invalid QColor gives the tab its normal text colour back.
    tabs_->tabBar()->setTabTextColor(tab, marked ? QColor(0xC0, 0x30, 0x00) : QColor());
  }
}

bool MessagesBox::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    logic_.setBoxActive(true);
    // On each activation the box is marked active, then the logic's activated is called.
    logic_.activated();
  } else if (event->type() == QEvent::WindowDeactivate) {
    logic_.setBoxActive(false);
  }
  return QWidget::event(event);
}

bool MessagesBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Modifiers are not checked, so Shift+Return sends too. Returning true keeps the newline out
    // of the input box.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      send();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MessagesBox::savePlace() { writeWindowPlace(settings_, kPlace, geometry()); }

void MessagesBox::closeEvent(QCloseEvent* event) {
  // The place is also saved in hideEvent, so it is stored however the window goes away.
  savePlace();
  QWidget::closeEvent(event);
}

void MessagesBox::hideEvent(QHideEvent* event) {
  savePlace();
  // A hidden box is marked inactive, just as on WindowDeactivate.
  logic_.setBoxActive(false);
  QWidget::hideEvent(event);
}

}  // namespace zorva
