/*
 * Recognises moderation commands in text sent to the room and reduces each one to an action, a
 * target, a reason and a text that can be logged. undoCommand maps a logged action back to its
 * reverse command. Parsing peels words off with takeWords: first the command word after the slash,
 * then the target, with the rest left as the reason. Password commands have their text rebuilt
 * with kMaskedPassword, so the stored text holds no password.
 */
#include "moderation/moderation_command.h"

#include <QRegularExpression>
#include <QStringList>

namespace zorva {

namespace {

// The text split into its first `count` words and the rest (trimmed).
struct Words {
  QStringList words;
  QString rest;
};

// Each pass skips leading blanks and takes the next run of non-blanks: "  bob spam  now" with
// count 1 gives words ["bob"] and rest "spam  now". Asking for more words than exist leaves the
// list short.
Words takeWords(const QString& text, int count) {
  static const QRegularExpression word(QStringLiteral("^\\s*(\\S+)"));
  Words result;
  QString rest = text;
  for (int i = 0; i < count; ++i) {
    const QRegularExpressionMatch m = word.match(rest);
    if (!m.hasMatch()) break;
    result.words.append(m.captured(1));
    rest = rest.mid(m.capturedEnd(0));
  }
  result.rest = rest.trimmed();
  return result;
}

}  // namespace

std::optional<ModerationCommand> parseModerationCommand(const QString& sent) {
  const QString text = sent.trimmed();
  if (!text.startsWith(u'/')) return std::nullopt;
  const Words head = takeWords(text.mid(1), 1);
  if (head.words.isEmpty()) return std::nullopt;
  const QString word = head.words.first().toLower();
  const QString& args = head.rest;
  // The text keeps the sent string untrimmed; the masking cases below overwrite it.
  ModerationCommand c{word, QString(), QString(), sent};

  static const QStringList kTargetAndReason = {QStringLiteral("kick"), QStringLiteral("punish")};
  static const QStringList kTargetOnly = {QStringLiteral("unpunish"),  QStringLiteral("ban"),
                                          QStringLiteral("banip"),     QStringLiteral("unban"),
                                          QStringLiteral("blockmic"),  QStringLiteral("unblockmic"),
                                          QStringLiteral("addfriend")};
  static const QStringList kPasswordOnly = {QStringLiteral("clearol"), QStringLiteral("reloadol"),
                                            QStringLiteral("clearbl"), QStringLiteral("reloadbl")};

  if (kTargetAndReason.contains(word) || kTargetOnly.contains(word)) {
    const Words w = takeWords(args, 1);
    if (!w.words.isEmpty()) c.target = w.words.first();
    // Everything after the target becomes the reason, so "/ban bob spam" still yields the reason
    // "spam".
    c.reason = w.rest;
    return c;
  }
  if (word == QStringLiteral("addowner")) {
    // "/addowner " + nickname + " " + the owner password.
    const Words w = takeWords(args, 1);
    if (!w.words.isEmpty()) c.target = w.words.first();
    c.text = QStringLiteral("/addowner ") + c.target + u' ' + QString::fromUtf16(kMaskedPassword);
    return c;
  }
  if (kPasswordOnly.contains(word)) {
    c.text = u'/' + word + u' ' + QString::fromUtf16(kMaskedPassword);
    return c;
  }
  if (word == QStringLiteral("banlist") || word == QStringLiteral("oplist")) {
    Words w = takeWords(args, 1);
    if (w.words.isEmpty()) return std::nullopt;
    const QString sub = w.words.first().toLower();
    if (sub != QStringLiteral("add") && sub != QStringLiteral("remove")) return std::nullopt;  // "list" asks only
    c.action = word + u' ' + sub;
    // Up to four words after the sub-command are read. "/banlist add deny nick bob expire month"
    // gives deny, nick, bob and expire, and skipping the two rule words makes "bob" the target.
    w = takeWords(w.rest, 4);
    qsizetype at = 0;
    // A ban-list rule may name its kind ("deny", "allow") and what it matches ("nick", "ip").
    if (word == QStringLiteral("banlist") && sub == QStringLiteral("add")) {
      static const QStringList kRuleWords = {QStringLiteral("deny"), QStringLiteral("allow"), QStringLiteral("nick"),
                                             QStringLiteral("ip")};
      while (at < w.words.size() && kRuleWords.contains(w.words[at].toLower())) ++at;
    }
    // If only rule words follow, the target stays empty.
    if (at < w.words.size()) c.target = w.words[at];
    // List commands always leave the reason empty.
    return c;
  }
  return std::nullopt;
}

std::optional<QString> undoCommand(const QString& action, const QString& target, bool cloud) {
  // A blank target gives nothing, so a logged entry without a target cannot be undone.
  if (target.trimmed().isEmpty()) return std::nullopt;
  if (action == QStringLiteral("ban") || action == QStringLiteral("banip"))
    return (cloud ? QStringLiteral("/unban ") : QStringLiteral("/banlist remove ")) + target;
  if (action == QStringLiteral("banlist add")) return QStringLiteral("/banlist remove ") + target;
  if (action == QStringLiteral("blockmic")) return QStringLiteral("/unblockmic ") + target;
  if (action == QStringLiteral("punish")) return QStringLiteral("/unpunish ") + target;
  // Warn, kick, unban and every other action have no undo.
  return std::nullopt;
}

}  // namespace zorva
