#include "messages/messages_box_logic.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <utility>

#include "messages/rich_text_parser.h"
#include "platform/shell.h"
#include "platform/sound_player.h"
#include "settings/settings_store.h"
#include "shared/text_helpers.h"

namespace zorva {

// "zorva.messages": private-message lines and messages that are dropped.
Q_LOGGING_CATEGORY(lcMessages, "zorva.messages", QtWarningMsg)

MessagesBoxLogic::MessagesBoxLogic(Bindings bindings, std::vector<QImage> pictures, QObject* parent)
    : QObject(parent), b_(std::move(bindings)), global_(pictures), private_(pictures) {}

MessagesBoxLogic::~MessagesBoxLogic() = default;

void MessagesBoxLogic::HandlePrivateLine(const QString& line) {
  const std::optional<PrivateLine> parsed = parsePrivateLine(line);
  if (!parsed) {
    qCWarning(lcMessages) << "a private-message line that is not understood was dropped:" << line.left(200);
    return;
  }
  if (parsed->sent)
    ShowPrivateSent(parsed->nick, parsed->text);
  else
    ShowPrivateReceived(parsed->nick, parsed->text);
}

void MessagesBoxLogic::beginBatch() {
  if (inBatch_) return;
  inBatch_ = true;
  global_.beginBatch();
  private_.beginBatch();
  // Whoever opened the batch normally ends it at the end of the read; should
  // that not come, the text must not wait for the next read to be laid out.
  QTimer::singleShot(0, this, &MessagesBoxLogic::endBatch);
}

void MessagesBoxLogic::endBatch() {
  if (!inBatch_) return;
  inBatch_ = false;
  global_.endBatch();
  private_.endBatch();
  for (Tab tab : {GlobalTab, PrivateTab})
    if (std::exchange(batchAdded_[tab], false)) emit lineAdded(tab);
}

void MessagesBoxLogic::ShowPrivateSent(const QString& nick, const QString& text) {
  if (const auto global = recogniseGlobal(text)) return ShowGlobalSent(global->group, global->message);
  showMessage(PrivateTab, QStringLiteral("\\s10\\bYou to ") + nick + QStringLiteral("\\b "), QStringLiteral("000000"),
              text);
}

void MessagesBoxLogic::ShowPrivateReceived(const QString& nick, const QString& text) {
  if (const auto global = recogniseGlobal(text)) return ShowGlobalReceived(nick, global->group, global->message);
  showMessage(PrivateTab, QStringLiteral("\\s10\\b") + nick + QStringLiteral(" to you\\b "), QStringLiteral("000000"),
              text);
  playSound(setting::soundPrivate, setting::fileSoundPrivate);
  BumpUnreadCounter('p');
}

void MessagesBoxLogic::ShowGlobalSent(const QString& group, const QString& text) {
  showMessage(GlobalTab,
              QStringLiteral("\\s10\\b") + b_.ownName() + QStringLiteral(" \\s08\\i\\b(to ") + group +
                  QStringLiteral(")\\s10\\i \\b:\\b "),
              groupColourOf(group).code, text);
}

void MessagesBoxLogic::ShowGlobalReceived(const QString& sender, const QString& group, const QString& text) {
  const GroupColour colour = groupColourOf(group);
  showMessage(
      GlobalTab,
      QStringLiteral("\\s10\\b") + sender + QStringLiteral(" \\s08\\i\\b(to ") + group + QStringLiteral(")\\s10\\i "),
      colour.code, text);
  inputColour_ = colour.inputColour;
  emit inputColourChanged(inputColour_);
  playSound(setting::soundGlobal, setting::fileSoundGlobal);
  BumpUnreadCounter('g');
}

void MessagesBoxLogic::showMessage(Tab tab, const QString& header, const QString& colourCode, const QString& text) {
  RichTextDocument& v = view(tab);
  v.beginMessage();
  v.AddRichText(header);
  v.AddRichText(QStringLiteral("\\c") + colourCode + QStringLiteral("    ") + decodeMessageText(text));
  v.AddRichText(QStringLiteral(" "));
  v.endMessage();
  if (inBatch_)
    batchAdded_[tab] = true;
  else
    emit lineAdded(tab);
}

void MessagesBoxLogic::playSound(const BoolSetting& enabled, const TextSetting& fileSetting) {
  if (!b_.settings.read(enabled)) return;
  const QString file = b_.settings.read(fileSetting);
  if (file.isEmpty() || !QFileInfo(file).isFile()) return;
  b_.sound.stop();
  b_.sound.play(file);
}

void MessagesBoxLogic::BumpUnreadCounter(char kind) {
  if (!boxActive_) {
    counter_ = nextCounterCaption(counter_);
    counterVisible_ = true;
    emit counterChanged();
  }
  bool marked = false;
  if (kind == 'p' && shown_ == GlobalTab && !privateMarked_) marked = privateMarked_ = true;
  if (kind == 'g' && shown_ == PrivateTab && !globalMarked_) marked = globalMarked_ = true;
  if (marked) emit marksChanged();
}

void MessagesBoxLogic::activated() {
  counter_ = QStringLiteral("0");
  counterVisible_ = false;
  emit counterChanged();
}

void MessagesBoxLogic::setShownTab(Tab tab) {
  shown_ = tab;
  globalMarked_ = privateMarked_ = false;
  emit marksChanged();
}

bool MessagesBoxLogic::SendPrivateMessage(const QString& nick, const QString& text) {
  const QString to = trimText(nick);
  const QString message = trimText(text);
  if (to.isEmpty() || message.isEmpty()) {
    b_.shell.beep(platform::Beep::Error);
    return false;
  }
  b_.send(QStringLiteral("/msg ") + to + QLatin1Char(' ') + message);
  return true;
}

bool MessagesBoxLogic::SendGlobalMessage(RecipientGroups& groups, const QString& text) {
  const QString message = trimText(text);
  if (message.isEmpty()) {
    b_.shell.beep(platform::Beep::Error);
    return false;
  }
  b_.send(buildGlobalCommand(groups, message));
  return true;
}

void MessagesBoxLogic::openLink(const QString& linkText) {
  const QString address = openableLinkAddress(linkText);
  if (address.isEmpty()) {
    qCWarning(lcMessages) << "a link that is not a web or mail address was not opened:" << linkText.left(200);
    return;
  }
  b_.shell.open(address);
}

void MessagesBoxLogic::clearView(Tab tab) {
  view(tab).Clear();
  emit viewCleared(tab);
}

}  // namespace zorva
