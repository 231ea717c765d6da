/*
 * Turns scenario text into a list of ScenarioStep values, one per line that is not blank or a
 * comment, or into an error that names the first bad line. parseScenarioText splits the text on
 * newlines and hands the lines to parseScenario. That function reads the first word as the step's
 * keyword, ignoring case, then takes the remaining words with takeWord in the way the step's kind
 * needs. Numeric arguments go through requireNumber, which fills an error string that the fail
 * lambda prefixes with the line number. On any failure the steps gathered so far are thrown away,
 * so the caller gets either every step or none.
 */
#include "camfrog-sim/scenario.h"

#include <QHash>
#include <QRegularExpression>

namespace camfrog_sim {

namespace {

// Splits off the first blank-separated word; `rest` keeps what follows,
// without its leading blanks.
QString takeWord(QString& rest) {
  // Only the space character splits words; trimmed also strips tabs at both ends, but a tab inside
  // the text stays part of a word. For example "  say bob  hi there" returns "say" and leaves "bob
  // hi there". On empty input both the word and rest come back empty, which callers treat as a
  // missing argument.
  rest = rest.trimmed();
  const qsizetype blank = rest.indexOf(u' ');
  QString word = blank < 0 ? rest : rest.left(blank);
  rest = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
  return word;
}

// toInt takes an optional sign and rejects empty text and values outside int, so a missing
// argument and an overflowing one both give nullopt.
std::optional<int> number(const QString& word) {
  bool ok = false;
  const int value = word.toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// Sets error only on failure, and callers pass that message straight to fail; a fresh error string
// is declared for each line.
std::optional<int> requireNumber(const QString& word, const char* what, QString& error) {
  const auto value = number(word);
  if (!value) error = QStringLiteral("%1 must be a number, not \"%2\"").arg(QLatin1String(what), word);
  return value;
}

}  // namespace

ParsedScenario parseScenario(const QStringList& lines) {
  using Kind = ScenarioStep::Kind;
  // Built once, on the first call. "users" and "join" both map to Users and are told apart later
  // by the word itself. The keys are lower case and the word is lowered before lookup, so "SAY"
  // matches too.
  static const QHash<QString, Kind> kinds{
      {QStringLiteral("own"), Kind::Own},         {QStringLiteral("enter"), Kind::Enter},
      {QStringLiteral("leave"), Kind::Leave},     {QStringLiteral("users"), Kind::Users},
      {QStringLiteral("join"), Kind::Users},      {QStringLiteral("quit"), Kind::Quit},
      {QStringLiteral("say"), Kind::Say},         {QStringLiteral("burst"), Kind::Burst},
      {QStringLiteral("churn"), Kind::Churn},
      {QStringLiteral("me"), Kind::Me},           {QStringLiteral("server"), Kind::Server},
      {QStringLiteral("pm"), Kind::PrivateFrom},  {QStringLiteral("gm"), Kind::GlobalFrom},
      {QStringLiteral("speaker"), Kind::Speaker}, {QStringLiteral("release"), Kind::Release},
      {QStringLiteral("topic"), Kind::Topic},     {QStringLiteral("topic-unchanged"), Kind::TopicUnchanged},
      {QStringLiteral("menu"), Kind::MenuOpen},   {QStringLiteral("command"), Kind::MenuCommand},
      {QStringLiteral("wait"), Kind::Wait},       {QStringLiteral("raw"), Kind::Raw},
  };

  ParsedScenario parsed;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString rest = lines[i];
    // Strips the carriage return left by CRLF files, because parseScenarioText splits on line
    // feeds only.
    if (rest.endsWith(u'\r')) rest.chop(1);
    // A line whose first non-blank character is '#' is a comment; a '#' later in a line is kept as
    // part of the text.
    if (rest.trimmed().isEmpty() || rest.trimmed().startsWith(u'#')) continue;
    const QString word = takeWord(rest);
    const auto found = kinds.constFind(word.toLower());
    // Counted from 1 and including blank and comment lines, so the number matches the line an
    // editor shows.
    const int lineNumber = static_cast<int>(i + 1);
    // Clears the steps so a failed parse never returns a partial list, and returns parsed so each
    // case can simply write return fail(...).
    auto fail = [&](const QString& message) {
      parsed.steps.clear();
      parsed.error = QStringLiteral("line %1: %2").arg(lineNumber).arg(message);
      return parsed;
    };
    if (found == kinds.constEnd()) return fail(QStringLiteral("unknown step \"%1\"").arg(word));

    ScenarioStep step;
    step.kind = *found;
    step.line = lineNumber;
    QString error;
    switch (step.kind) {
      case Kind::Own: {
        const auto state = requireNumber(takeWord(rest), "the sign-on state", error);
        if (!state) return fail(error);
        step.number = *state;
        // Flags and a nickname are read only for state 2; for any other state the words after the
        // state are ignored.
        if (step.number == 2) {
          const auto flags = requireNumber(takeWord(rest), "the status flags", error);
          if (!flags) return fail(error);
          step.second = *flags;
          step.nickname = takeWord(rest);
          if (step.nickname.isEmpty()) return fail(QStringLiteral("own 2 needs flags and a nickname"));
        }
        break;
      }
      case Kind::Enter:
      case Kind::Me:
      // The rest of the line, which may be empty, becomes the text, with its inner spacing kept.
      case Kind::Server: step.text = rest; break;
      // A topic line with no words gives an empty text, which the optional [<text>] form allows.
      case Kind::Topic: step.text = rest; break;
      case Kind::Leave:
      case Kind::Release:
      // Any words after these keywords are ignored.
      case Kind::TopicUnchanged: break;
      case Kind::Users: {
        // join takes one user with up to three numbers, in the order flags, age, gift. Reading
        // stops at the first missing number and leaves the remaining fields at 0; words after the
        // third number are ignored.
        const bool single = word.toLower() == QStringLiteral("join");
        if (single) {
          SimUser user;
          user.nickname = takeWord(rest);
          if (user.nickname.isEmpty()) return fail(QStringLiteral("join needs a nickname"));
          int* fields[] = {&user.flags, &user.age, &user.giftPoints};
          for (int* field : fields) {
            const QString value = takeWord(rest);
            if (value.isEmpty()) break;
            const auto n = requireNumber(value, "a user value", error);
            if (!n) return fail(error);
            *field = *n;
          }
          step.users.push_back(user);
          break;
        }
        for (QString entry = takeWord(rest); !entry.isEmpty(); entry = takeWord(rest)) {
          const QStringList parts = entry.split(u':');
          // An entry "ann:16:25" gives flags 16, age 25 and gift 0. More than four colon parts, or
          // an empty nickname, is rejected. An empty middle part such as "ann::25" fails as not a
          // number.
          if (parts.size() > 4 || parts[0].isEmpty()) return fail(QStringLiteral("bad user \"%1\"").arg(entry));
          SimUser user;
          user.nickname = parts[0];
          int* fields[] = {&user.flags, &user.age, &user.giftPoints};
          for (qsizetype p = 1; p < parts.size(); ++p) {
            const auto n = requireNumber(parts[p], "a user value", error);
            if (!n) return fail(error);
            *fields[p - 1] = *n;
          }
          step.users.push_back(user);
        }
        // Reached only when the line had no entries, since every entry either adds a user or
        // fails.
        if (step.users.empty()) return fail(QStringLiteral("users needs at least one user"));
        break;
      }
      case Kind::Quit:
      case Kind::Speaker:
        step.nickname = takeWord(rest);
        if (step.nickname.isEmpty()) return fail(QStringLiteral("%1 needs a nickname").arg(word));
        break;
      case Kind::Say:
      case Kind::PrivateFrom:
        step.nickname = takeWord(rest);
        if (step.nickname.isEmpty()) return fail(QStringLiteral("%1 needs a nickname").arg(word));
        step.text = rest;
        break;
      case Kind::Burst:
      case Kind::Churn: {
        const bool burst = step.kind == Kind::Burst;
        const auto count = requireNumber(takeWord(rest), burst ? "the number of lines" : "the number of packets", error);
        // error is set only when the word was not a number. An empty error therefore means the
        // count parsed but was below 1, as in "burst 0 bob hi".
        if (!count || *count < 1)
          return fail(!error.isEmpty() ? error
                      : burst          ? QStringLiteral("a burst needs at least one line")
                                       : QStringLiteral("a churn needs at least one packet"));
        step.number = *count;
        step.nickname = takeWord(rest);
        if (step.nickname.isEmpty()) return fail(QStringLiteral("%1 needs a nickname").arg(word));
        step.text = rest;
        break;
      }
      case Kind::GlobalFrom: {
        step.nickname = takeWord(rest);
        step.groups = takeWord(rest);
        // Each letter is optional and may appear at most once, in the order f, o, p, w: "fw" and
        // "op" pass, while "wf" and "ff" do not. The pattern also matches an empty string, but the
        // isEmpty test rejects that first.
        static const QRegularExpression letters(QStringLiteral("^f?o?p?w?$"));
        if (step.nickname.isEmpty() || step.groups.isEmpty() || !letters.match(step.groups).hasMatch())
          return fail(QStringLiteral("gm needs a nickname and group letters (f, o, p, w in that order)"));
        step.text = rest;
        break;
      }
      case Kind::MenuOpen:
      case Kind::MenuCommand: {
        // The nickname is not checked here. With "menu 3 7", "3" becomes the nickname and "7" the
        // context, and the line then fails for the missing handle.
        step.nickname = takeWord(rest);
        const auto context = requireNumber(takeWord(rest), "the menu context", error);
        if (!context) return fail(error);
        const auto value = requireNumber(takeWord(rest), "the menu handle or command id", error);
        if (!value) return fail(error);
        step.number = *context;
        step.second = *value;
        break;
      }
      case Kind::Wait: {
        const auto ms = requireNumber(takeWord(rest), "the pause", error);
        // Zero is allowed. A negative pause gets its own message, because requireNumber leaves
        // error empty for a number that parsed.
        if (!ms || *ms < 0) return fail(error.isEmpty() ? QStringLiteral("a pause cannot be negative") : error);
        step.number = *ms;
        break;
      }
      case Kind::Raw: {
        // Spaces between pairs are allowed, so "01 ab" and "01ab" give the same bytes. Any
        // character that is not a hex digit makes the bytes, turned back into hex, differ from the
        // input, so the line is rejected. Upper-case digits still pass because the input is
        // lowered before the comparison.
        QString hex = rest;
        hex.remove(u' ');
        const QByteArray ascii = hex.toLatin1();
        const QByteArray bytes = QByteArray::fromHex(ascii);
        if (hex.isEmpty() || hex.size() % 2 != 0 || bytes.toHex().compare(ascii.toLower()) != 0)
          return fail(QStringLiteral("raw needs hexadecimal byte pairs"));
        step.raw = bytes;
        break;
      }
    }
    // Steps are kept in file order, each carrying its source line number.
    parsed.steps.push_back(std::move(step));
  }
  return parsed;
}

// Text that ends in a newline yields a trailing empty element after the split, which parseScenario
// skips as a blank line.
ParsedScenario parseScenarioText(const QString& text) { return parseScenario(text.split(u'\n')); }

}  // namespace camfrog_sim
