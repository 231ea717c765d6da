#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "messages/private_messages.h"
#include "messages/rich_text_document.h"
#include "settings/settings_table.h"

namespace zorva {

class SettingsStore;
namespace platform {
class Shell;
class SoundPlayer;
}  // namespace platform

// The messages box without its window: the Global and Private views, the
// private-message lines from the server, global messages, the unread counter
// and the tab marks, the sounds, and sending. The window shows the views and
// the counter, reads its controls and calls in here; it learns of changes
// through the signals.
class MessagesBoxLogic : public QObject {
  Q_OBJECT
 public:
  enum Tab { GlobalTab = 0, PrivateTab = 1 };

  struct Bindings {
    SettingsStore& settings;
    platform::SoundPlayer& sound;
    platform::Shell& shell;
    std::function<QString()> ownName;                  // the user's own nickname
    std::function<void(const QString& command)> send;  // through the room command channel
  };

  MessagesBoxLogic(Bindings bindings, std::vector<QImage> pictures, QObject* parent = nullptr);
  ~MessagesBoxLogic() override;

  RichTextDocument& view(Tab tab) { return tab == GlobalTab ? global_ : private_; }

  // One private-message line of the server.
  void HandlePrivateLine(const QString& line);

  // The messages of one read from the client are shown together: those added
  // between beginBatch and endBatch are laid out once, at endBatch, and
  // lineAdded comes then, once for each view that got some. Everything else
  // (counter, marks, sounds, input colour) happens per message as it comes.
  // A batch left open ends by itself when the event loop runs again.
  void beginBatch();
  void endBatch();
  void ShowPrivateSent(const QString& nick, const QString& text);
  void ShowPrivateReceived(const QString& nick, const QString& text);
  void ShowGlobalSent(const QString& group, const QString& text);
  void ShowGlobalReceived(const QString& sender, const QString& group, const QString& text);

  // The unread counter: kind 'g' (global) or 'p' (private).
  void BumpUnreadCounter(char kind);
  QString counterCaption() const { return counter_; }
  bool counterVisible() const { return counterVisible_; }
  // The box was activated: the counter hides and reads "0". While the box is
  // the active window, received messages are seen at once and not counted.
  void activated();
  void setBoxActive(bool active) { boxActive_ = active; }

  // The tab the window shows; changing it clears both marks.
  void setShownTab(Tab tab);
  Tab shownTab() const { return shown_; }
  bool tabMarked(Tab tab) const { return tab == GlobalTab ? globalMarked_ : privateMarked_; }

  // The input box's text colour (0xRRGGBB): the group colour of the last
  // received global message.
  quint32 inputColour() const { return inputColour_; }

  // Sending. False (with the error beep) when nothing could be sent: the
  // window then keeps its input.
  bool SendPrivateMessage(const QString& nick, const QString& text);
  bool SendGlobalMessage(RecipientGroups& groups, const QString& text);

  // A click on a link: web and mail addresses open, other schemes do not.
  void openLink(const QString& linkText);
  void clearView(Tab tab);

 Q_SIGNALS:
  // A message was added to the view of `tab` and laid out (after a batch:
  // once for all of the batch's messages in that view).
  void lineAdded(int tab);
  void viewCleared(int tab);
  void counterChanged();
  void marksChanged();
  void inputColourChanged(quint32 rgb);

 private:
  void showMessage(Tab tab, const QString& header, const QString& colourCode, const QString& text);
  void playSound(const BoolSetting& enabled, const TextSetting& fileSetting);

  Bindings b_;
  RichTextDocument global_;
  RichTextDocument private_;
  QString counter_ = QStringLiteral("0");
  bool counterVisible_ = false;
  Tab shown_ = GlobalTab;
  bool globalMarked_ = false;
  bool privateMarked_ = false;
  quint32 inputColour_ = 0x000000;
  bool boxActive_ = false;
  bool inBatch_ = false;
  bool batchAdded_[2] = {false, false};  // by tab: the open batch added to that view
};

}  // namespace zorva
