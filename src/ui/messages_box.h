#pragma once

#include <QWidget>
#include <array>

class QMenu;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace zorva {

class MessagesBoxLogic;
class MessagesView;
class NicknameBox;
class SettingsStore;
class UserList;
namespace platform {
class Shell;
}

// The messages box window: the Global and Private tabs with their views, the
// shared input box, the group buttons, the emoticon palettes, the nickname
// field, "Send" and the menu. It shows the logic's views and calls into it;
// it never parses or builds a message itself.
class MessagesBox : public QWidget {
  Q_OBJECT
 public:
  MessagesBox(MessagesBoxLogic& logic, const UserList& users, SettingsStore& settings, platform::Shell& shell,
              QWidget* parent = nullptr);
  ~MessagesBox() override;

  // Shows, raises and activates the box.
  void open();

  QTabWidget* tabs() const { return tabs_; }
  MessagesView* view(int tab) const { return views_[static_cast<size_t>(tab)]; }
  QTextEdit* input() const { return input_; }
  QToolButton* groupButton(char letter) const;
  QToolButton* palette(int tab) const { return palettes_[static_cast<size_t>(tab)]; }
  NicknameBox* nickname() const { return nickname_; }
  QMenu* menu() const { return menu_; }
  QMenu* inputMenu() const { return inputMenu_; }

  // "Send" (either button, or Enter in the input box).
  void send();
  // Inserts a palette picture's code at the caret.
  void choosePicture(int index);
  // Saves the active tab's view as HTML at `path`, its pictures in the
  // "images" folder beside it; false when a file could not be written.
  bool saveText(const QString& path);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildGlobalPage();
  QWidget* buildPrivatePage();
  QToolButton* buildPalette(QWidget* parent);
  QPushButton* buildSendButton(QWidget* parent);
  QToolButton* buildMenuButton(QWidget* parent);
  void buildMenus();
  void askSaveText();
  void showMarks();
  void savePlace();

  MessagesBoxLogic& logic_;
  SettingsStore& settings_;
  platform::Shell& shell_;
  const UserList& users_;
  QTabWidget* tabs_ = nullptr;
  std::array<MessagesView*, 2> views_{};
  // The views to scroll to their newest line at the next turn of the event loop.
  std::array<bool, 2> followNewest_{};
  std::array<QToolButton*, 2> palettes_{};
  std::array<QToolButton*, 4> groups_{};
  QTextEdit* input_ = nullptr;
  NicknameBox* nickname_ = nullptr;
  QMenu* menu_ = nullptr;
  QMenu* inputMenu_ = nullptr;
};

}  // namespace zorva
