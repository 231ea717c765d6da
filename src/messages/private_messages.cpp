#include "messages/private_messages.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "shared/text_helpers.h"

namespace zorva {

namespace {

QString removeAll(QString text, const QString& what) { return text.remove(what, Qt::CaseInsensitive); }

QString cutMessage(const QString& text) { return trimText(trimText(text).left(kMaxPrivateText)); }

}  // namespace

std::optional<PrivateLine> parsePrivateLine(const QString& line) {
  QString clean = line;
  for (const char* tag : {"<b>", "</b>", "<i>", "</i>", "<a>", "</a>"}) clean = removeAll(clean, QLatin1String(tag));
  const QStringList tokens = SplitTokens(clean, separators::kBlankComma);
  if (tokens.size() < 4) return std::nullopt;
  const QString direction = tokens[2];
  if (direction != u"to" && direction != u"from") return std::nullopt;
  PrivateLine parsed;
  parsed.sent = direction == u"to";
  parsed.nick = QString(tokens[3]).remove(u':');
  const qsizetype quote = clean.indexOf(u'"');
  parsed.text = quote < 0 ? QString() : cutMessage(clean.mid(quote + 1));
  return parsed;
}

std::optional<GlobalText> recogniseGlobal(const QString& text) {
  if (!text.startsWith(QLatin1String("(*) GLOBAL MESSAGE"), Qt::CaseSensitive)) return std::nullopt;
  const QString rest = removeAll(text, QStringLiteral("(*) GLOBAL MESSAGE TO "));
  GlobalText global;
  const qsizetype mark = rest.indexOf(QLatin1String("(*)"));
  global.group = trimText(mark < 0 ? rest : rest.left(mark));
  const qsizetype quote = text.indexOf(u'"');
  QString message = quote < 0 ? QString() : trimText(text.mid(quote + 1));
  const qsizetype last = message.lastIndexOf(u'"');
  if (last >= 0) message = message.left(last);
  global.message = message;
  return global;
}

GroupColour groupColourOf(const QString& group) {
  static const QStringList green = {"OPERATORS",          "OPPLUS",          "OPERATORS + OPPLUS",
                                    "OPERATORS + OWNERS", "OPPLUS + OWNERS", "MODERATORS"};
  if (group == u"OWNERS") return {QStringLiteral("FF0000"), 0xFF0000};
  if (green.contains(group)) return {QStringLiteral("009900"), 0x009900};
  if (group == u"FRIENDS" || group == u"ALL") return {QStringLiteral("0000FF"), 0x0000FF};
  return {QStringLiteral("000000"), 0x000000};
}

QString buildGlobalCommand(RecipientGroups& g, const QString& text) {
  if (!g.friends && !g.operators && !g.opplus && !g.owners) g.operators = g.opplus = g.owners = true;
  QString words;
  if (g.friends) words += QStringLiteral("Friends ");
  if (g.operators) words += QStringLiteral("Operators ");
  if (g.opplus) words += QStringLiteral("Opplus ");
  if (g.owners) words += QStringLiteral("Owners ");
  if (g.operators && g.opplus && g.owners) words = g.friends ? QStringLiteral("All") : QStringLiteral("Moderators");
  const QString title = (QStringLiteral("to ") + trimText(words).replace(u' ', QStringLiteral(" + "))).toUpper();
  QString letters;
  if (g.friends) letters += u'f';
  if (g.operators) letters += u'o';
  if (g.opplus) letters += u'p';
  if (g.owners) letters += u'w';
  return QStringLiteral("/msg '") + letters + QStringLiteral("' \r\n<b>(*) GLOBAL MESSAGE ") + title +
         QStringLiteral(" (*)</b>:\r\n     \"") + text;
}

QString nextCounterCaption(const QString& caption) {
  if (caption == u"99+") return caption;
  const int n = caption.toInt() + 1;
  return n < 100 ? QString::number(n) : QStringLiteral("99+");
}

QString decodeMessageText(const QString& text) {
  bool wide = false;
  bool high = false;
  for (QChar c : text) {
    if (c.unicode() > 0xFF) wide = true;
    if (c.unicode() >= 0x80) high = true;
  }
  if (wide || !high) return text;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8(text.toLatin1());
  return utf8.hasError() ? text : decoded;
}

}  // namespace zorva
