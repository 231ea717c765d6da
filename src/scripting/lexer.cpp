/*
 * Turns Pascal-style source text into a flat vector of tokens that ends in one End token, each
 * token carrying a 1-based line and column. tokenize walks the string once with an index p,
 * skipping whitespace and the three comment forms. It hands {$...} directives to a
 * ConditionalDirectives object, whose active() state decides whether the text that follows is
 * tokenized or skipped. Identifiers keep their original spelling plus a lower-cased text used for
 * keyword lookup; numbers, strings and operators carry their decoded values. Any error throws
 * LexError with a position.
 */
#include "scripting/lexer.h"

#include <QSet>

#include "scripting/conditional_directives.h"

namespace zorva::scripting {

namespace {

// Built once, on first call. All entries are lower case, so callers must lower-case first, as
// tokenize does.
const QSet<QString>& keywords() {
  static const QSet<QString> words = {
      "and",      "array",     "begin",   "case",    "const",    "div",    "do",   "downto", "else", "end",  "except",
      "external", "finally",   "for",     "forward", "function", "if",     "in",   "mod",    "nil",  "not",  "of",
      "or",       "procedure", "program", "raise",   "record",   "repeat", "set",  "shl",    "shr",  "then", "to",
      "try",      "type",      "until",   "uses",    "var",      "while",  "with", "xor"};
  return words;
}

// QChar's letter tests accept any Unicode letter, not only ASCII.
bool identStart(QChar ch) { return ch.isLetter() || ch == u'_'; }
bool identPart(QChar ch) { return ch.isLetterOrNumber() || ch == u'_'; }

}  // namespace

bool isKeyword(const QString& lowerWord) { return keywords().contains(lowerWord); }

std::vector<Token> tokenize(const QString& src) {
  std::vector<Token> out;
  const qsizetype n = src.size();
  qsizetype p = 0;
  if (n > 0 && src[0] == QChar(0xFEFF)) p = 1;  // a byte-order mark left by an editor
  int line = 1;
  qsizetype lineStart = 0;
  // Columns count from 1, starting at the character after the last '\n'.
  auto col = [&](qsizetype at) { return static_cast<int>(at - lineStart) + 1; };
  auto fail = [&](const QString& msg, qsizetype at) { throw LexError{msg, line, col(at)}; };
  // Only '\n' ends a line; '\r' falls to the whitespace branch, so CRLF text counts each line
  // once.
  auto newline = [&](qsizetype at) {
    ++line;
    lineStart = at + 1;
  };
  ConditionalDirectives directives;
  while (p < n) {
    QChar ch = src[p];
    if (ch == u'\n') {
      newline(p);
      ++p;
      continue;
    }
    if (ch.isSpace()) {
      ++p;
      continue;
    }
    // Comments: { ... }, (* ... *), // ...
    if (ch == u'{' || (ch == u'(' && p + 1 < n && src[p + 1] == u'*')) {
      // Comments do not nest. Inside braces only '}' closes, and inside (* only *) closes, so a
      // '}' inside (* *) is plain text. Newlines inside are still counted.
      const bool brace = ch == u'{';
      const qsizetype start = p;
      const int startLine = line;
      const int startCol = col(p);
      p += brace ? 1 : 2;
      bool closed = false;
      while (p < n) {
        if (brace && src[p] == u'}') {
          ++p;
          closed = true;
          break;
        }
        if (!brace && src[p] == u'*' && p + 1 < n && src[p + 1] == u')') {
          p += 2;
          closed = true;
          break;
        }
        if (src[p] == u'\n') newline(p);
        ++p;
      }
      // The error reports where the comment opened, not where the text ran out.
      if (!closed) throw LexError{"Unterminated comment", startLine, startCol};
      // A directive: {$NAME argument} or (*$NAME argument*).
      const qsizetype open = brace ? 1 : 2;
      if (start + open < n && src[start + open] == u'$') {
        // The body is the text between '$' and the closer. For "{$IFDEF X}", start is 0 and p is
        // 10 after the brace, so mid(2, 7) gives "IFDEF X". The (* form has a two-character opener
        // and closer, hence open * 2.
        const QString body = src.mid(start + open + 1, p - start - open * 2 - 1);
        qsizetype nameEnd = 0;
        while (nameEnd < body.size() && identPart(body[nameEnd])) ++nameEnd;
        // The name is the leading run of identifier characters, and the rest is trimmed as the
        // argument. The comment test runs before the active() check, so directives are still
        // handled inside a skipped branch and can change its state.
        directives.take(body.left(nameEnd), body.mid(nameEnd).trimmed(), startLine, startCol);
      }
      continue;
    }
    // The '\n' is left in place for the newline branch to count.
    if (ch == u'/' && p + 1 < n && src[p + 1] == u'/') {
      while (p < n && src[p] != u'\n') ++p;
      continue;
    }
    // The text of a branch not compiled: only comments, directives and
    // quoted strings (which may hold a brace) are read in it.
    if (!directives.active()) {
      // A skipped string ends at a quote or a newline, and an unterminated one is no error here. A
      // doubled quote simply reads as two strings back to back.
      if (ch == u'\'') {
        ++p;
        while (p < n && src[p] != u'\'' && src[p] != u'\n') ++p;
        if (p < n && src[p] == u'\'') ++p;
      } else {
        ++p;
      }
      continue;
    }
    Token t;
    t.line = line;
    t.column = col(p);
    if (identStart(ch)) {
      qsizetype s = p;
      while (p < n && identPart(src[p])) ++p;
      // spelling keeps the source's case, while text is lower-cased and used for the keyword test.
      t.spelling = src.mid(s, p - s);
      t.text = t.spelling.toLower();
      t.kind = isKeyword(t.text) ? Tok::Keyword : Tok::Ident;
      out.push_back(std::move(t));
      continue;
    }
    if (ch.isDigit() || ch == u'$') {
      qsizetype s = p;
      // Each hex digit is folded into a uint64, so 16 digits fit; the cast to int64 makes
      // $FFFFFFFFFFFFFFFF become -1. More than 16 digits fail, but only after all of them are
      // read.
      if (ch == u'$') {
        ++p;
        uint64_t v = 0;
        qsizetype digits = 0;
        while (p < n && isxdigit(src[p].toLatin1())) {
          v = v * 16 + static_cast<uint64_t>(QString(src[p]).toInt(nullptr, 16));
          ++p;
          ++digits;
        }
        if (digits == 0 || digits > 16) fail("Invalid hexadecimal number", s);
        t.kind = Tok::Int;
        t.intValue = static_cast<int64_t>(v);
      } else {
        while (p < n && src[p].isDigit()) ++p;
        bool isFloat = false;
        // A point after the digits makes a real (`123.` too), unless it starts
        // a range (`1..5`) or closes a `(. .)` bracket.
        if (p < n && src[p] == u'.' && (p + 1 >= n || (src[p + 1] != u'.' && src[p + 1] != u')'))) {
          isFloat = true;
          ++p;
          while (p < n && src[p].isDigit()) ++p;
        }
        // An exponent is taken only when a digit follows, after an optional sign. Otherwise p
        // stays put, so "2e" is Int 2 followed by an identifier e.
        if (p < n && (src[p] == u'e' || src[p] == u'E')) {
          qsizetype q = p + 1;
          if (q < n && (src[q] == u'+' || src[q] == u'-')) ++q;
          if (q < n && src[q].isDigit()) {
            isFloat = true;
            p = q;
            while (p < n && src[p].isDigit()) ++p;
          }
        }
        const QString numText = src.mid(s, p - s);
        if (isFloat) {
          t.kind = Tok::Float;
          t.floatValue = numText.toDouble();
        } else {
          bool ok = false;
          // The number is parsed as signed first, then as unsigned if too large. For
          // 9223372036854775808, intValue holds the wrapped bit pattern and unsignedValue is true.
          // Anything beyond uint64 fails.
          t.intValue = numText.toLongLong(&ok);
          if (!ok) {
            t.intValue = static_cast<int64_t>(numText.toULongLong(&ok));
            t.unsignedValue = ok;
          }
          if (!ok) fail("Integer constant too large", s);
          t.kind = Tok::Int;
        }
      }
      // text keeps the source spelling, such as "$ff", next to the decoded value.
      t.text = src.mid(s, p - s);
      out.push_back(std::move(t));
      continue;
    }
    if (ch == u'\'' || ch == u'#') {
      // A string literal: quoted parts and #nn character codes, in any sequence.
      QString value;
      // The parts must touch, since whitespace ends the literal. For example, 'It''s'#33 gives
      // It's!.
      while (p < n && (src[p] == u'\'' || src[p] == u'#')) {
        if (src[p] == u'\'') {
          const qsizetype s = p;
          ++p;
          for (;;) {
            if (p >= n || src[p] == u'\n') fail("Unterminated string", s);
            if (src[p] == u'\'') {
              // A doubled quote inside the quotes stands for one quote character.
              if (p + 1 < n && src[p + 1] == u'\'') {
                value.append(u'\'');
                p += 2;
                continue;
              }
              ++p;
              break;
            }
            value.append(src[p]);
            ++p;
          }
        } else {
          const qsizetype s = p;
          ++p;
          uint64_t code = 0;
          qsizetype digits = 0;
          // At most 8 digits are read, decimal or after '$' hex. No digits, or a code above
          // 0xFFFF, fails; each code becomes one UTF-16 unit.
          if (p < n && src[p] == u'$') {
            ++p;
            while (p < n && isxdigit(src[p].toLatin1()) && digits < 8) {
              code = code * 16 + static_cast<uint64_t>(QString(src[p]).toInt(nullptr, 16));
              ++p;
              ++digits;
            }
          } else {
            while (p < n && src[p].isDigit() && digits < 8) {
              code = code * 10 + static_cast<uint64_t>(src[p].digitValue());
              ++p;
              ++digits;
            }
          }
          if (digits == 0 || code > 0xFFFF) fail("Invalid character code", s);
          value.append(QChar(static_cast<char16_t>(code)));
        }
      }
      t.kind = Tok::String;
      t.text = value;
      out.push_back(std::move(t));
      continue;
    }
    // The two-character operators are tested before the single ones, so ":=" is not read as Colon
    // followed by Eq.
    auto two = [&](char16_t a, char16_t b) { return src[p] == a && p + 1 < n && src[p + 1] == b; };
    if (two(':', '=')) {
      t.kind = Tok::Assign;
      p += 2;
    } else if (two('<', '=')) {
      t.kind = Tok::Le;
      p += 2;
    } else if (two('>', '=')) {
      t.kind = Tok::Ge;
      p += 2;
    } else if (two('<', '>')) {
      t.kind = Tok::Ne;
      p += 2;
    } else if (two('.', '.')) {
      t.kind = Tok::DotDot;
      p += 2;
    } else {
      switch (ch.unicode()) {
        case '+': t.kind = Tok::Plus; break;
        case '-': t.kind = Tok::Minus; break;
        case '*': t.kind = Tok::Star; break;
        case '/': t.kind = Tok::Slash; break;
        case '=': t.kind = Tok::Eq; break;
        case '<': t.kind = Tok::Lt; break;
        case '>': t.kind = Tok::Gt; break;
        case ':': t.kind = Tok::Colon; break;
        case ';': t.kind = Tok::Semicolon; break;
        case ',': t.kind = Tok::Comma; break;
        case '.': t.kind = Tok::Dot; break;
        case '(': t.kind = Tok::LParen; break;
        case ')': t.kind = Tok::RParen; break;
        case '[': t.kind = Tok::LBracket; break;
        case ']': t.kind = Tok::RBracket; break;
        case '^': t.kind = Tok::Caret; break;
        case '@': t.kind = Tok::At; break;
        // fail throws, so ++p is never reached for an unknown character.
        default: fail(QString("Unexpected character '%1'").arg(ch), p);
      }
      ++p;
    }
    // Re-slices the operator's own characters, counting back from p: 2 for the two-character
    // kinds, otherwise 1.
    t.text = src.mid(
        p - (t.kind == Tok::Assign || t.kind == Tok::Le || t.kind == Tok::Ge || t.kind == Tok::Ne ||
                     t.kind == Tok::DotDot
                 ? 2
                 : 1),
        t.kind == Tok::Assign || t.kind == Tok::Le || t.kind == Tok::Ge || t.kind == Tok::Ne || t.kind == Tok::DotDot
            ? 2
            : 1);
    out.push_back(std::move(t));
  }
  // The directive state is closed out once the whole text has been read, before the End token is
  // appended.
  directives.finish();
  Token end;
  end.kind = Tok::End;
  end.line = line;
  // The End token sits just past the last character, giving end-of-file errors a position.
  end.column = col(p);
  end.text = "end of file";
  out.push_back(end);
  return out;
}

}  // namespace zorva::scripting
