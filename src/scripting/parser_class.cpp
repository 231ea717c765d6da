/*
 * Registers a script class TParser that reads the rest of a stream as UTF-8 text and cuts it into
 * tokens one at a time. Create reads the stream and scans the first token, so Token and
 * TokenString are valid straight away; each NextToken call scans one more. One ParserObject holds
 * the text, the scan pointer and the current token's kind, text, line and column, and every scan
 * overwrites them. The checking methods compare the current token with what a script expects and
 * raise EParserError at the token's position when it differs.
 */
#include "scripting/parser_class.h"

#include "scripting/class_builder.h"
#include "scripting/run_context.h"
#include "scripting/stream_classes.h"
#include "scripting/text_functions.h"

#include <algorithm>

namespace zorva::scripting {

namespace {

// Any other character comes back as its own code, so '=' is token 61. Codes 0 to 5 cannot clash
// with these kinds, because skipBlanks drops every code unit up to the space.
constexpr char16_t kEOF = 0, kSymbol = 1, kString = 2, kInteger = 3, kFloat = 4, kWString = 5;

struct ParserObject : ScriptObject {
  QString text;
  qsizetype pos = 0;       // where the next token starts looking
  char16_t token = kEOF;
  QString tokenString;     // for strings, the decoded text
  int line = 1;            // the line the pointer is on
  // Line and 1-based column of the current token's first character, which error messages report.
  int tokenLine = 1;
  int tokenColumn = 1;
  // Index of the first character of the pointer's line; the column is counted from it.
  qsizetype lineStart = 0;

  void release() override {
    text.clear();
    tokenString.clear();
  }
  void measure(MemoryMeasure& m) const override {
    m.text(text);
    m.text(tokenString);
  }

  // Gives a null QChar past the end, so lookahead such as at(pos + 1) needs no bounds check; null
  // passes none of the character tests.
  QChar at(qsizetype k) const { return k < text.size() ? text[k] : QChar(); }
  // ASCII only: a non-ASCII letter becomes a single-character token.
  static bool isLetter(QChar ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'_'; }
  static bool isDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }
  static bool isHex(QChar ch) { return isDigit(ch) || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F'); }

  void skipBlanks() {
    // Tabs and carriage returns are blanks too; only '\n' advances the line, so CRLF counts once.
    while (pos < text.size() && text[pos].unicode() <= ' ') {
      if (text[pos] == u'\n') {
        ++line;
        lineStart = pos + 1;
      }
      ++pos;
    }
  }

  char16_t next() {
    skipBlanks();
    tokenLine = line;
    // A token starting four characters after lineStart is at column 5.
    tokenColumn = static_cast<int>(pos - lineStart) + 1;
    tokenString.clear();
    if (pos >= text.size()) return token = kEOF;
    const qsizetype start = pos;
    const QChar ch = text[pos];
    if (isLetter(ch)) {
      while (isLetter(at(pos)) || isDigit(at(pos))) ++pos;
      tokenString = text.mid(start, pos - start);
      return token = kSymbol;
    }
    // A '$' followed by a hex digit is a hex Integer whose text keeps the '$', as in "$1F"; a lone
    // '$' falls through to a single-character token.
    if (ch == u'$' && isHex(at(pos + 1))) {
      ++pos;
      while (isHex(at(pos))) ++pos;
      tokenString = text.mid(start, pos - start);
      return token = kInteger;
    }
    // A '-' directly before a digit starts a number, so "-5" is one Integer, while "- 5" is '-'
    // then 5.
    if (isDigit(ch) || (ch == u'-' && isDigit(at(pos + 1)))) return number(start);
    // A string may begin with a character code as well as a quote.
    if (ch == u'\'' || ch == u'#') return string();
    ++pos;
    tokenString = QString(ch);
    return token = ch.unicode();
  }

  // Digits, an optional fraction and an optional exponent; either of the last two makes a Float.
  // "1.5e-3" is one Float, but in "1e" the 'e' has no digits after it, so the token is Integer "1"
  // and 'e' starts the next symbol.
  char16_t number(qsizetype start) {
    // Steps over the first character, a digit or the '-'.
    ++pos;
    while (isDigit(at(pos))) ++pos;
    bool isFloat = false;
    if (at(pos) == u'.') {
      isFloat = true;
      ++pos;
      while (isDigit(at(pos))) ++pos;
    }
    if ((at(pos) == u'e' || at(pos) == u'E') &&
        (isDigit(at(pos + 1)) || ((at(pos + 1) == u'+' || at(pos + 1) == u'-') && isDigit(at(pos + 2))))) {
      isFloat = true;
      // Skips the 'e' and either its sign or its first digit.
      pos += 2;
      while (isDigit(at(pos))) ++pos;
    }
    tokenString = text.mid(start, pos - start);
    return token = isFloat ? kFloat : kInteger;
  }

  // 'quoted' parts with '' for a quote and #nn characters, run together.
  char16_t string() {
    // Set when any character is above 255, which makes the token kWString.
    bool wide = false;
    for (;;) {
      if (at(pos) == u'\'') {
        ++pos;
        for (;;) {
          // A quoted part may not cross a line; error throws, so the loop ends here.
          if (pos >= text.size() || text[pos] == u'\n') error("Unterminated string");
          if (text[pos] == u'\'') {
            // Two quotes in a row stand for one: the first is skipped and the second appended, so
            // 'it''s' gives it's.
            if (at(pos + 1) != u'\'') break;
            ++pos;
          }
          if (text[pos].unicode() > 255) wide = true;
          tokenString += text[pos++];
        }
        ++pos;
      } else if (at(pos) == u'#') {
        ++pos;
        const qsizetype digits = pos;
        uint code = 0;
        while (isDigit(at(pos)) && code <= 0xFFFF) code = code * 10 + (text[pos++].unicode() - u'0');
        if (pos == digits || code > 0xFFFF) error("Invalid character code");
        if (code > 255) wide = true;
        tokenString += QChar(static_cast<char16_t>(code));
      } else {
        // Parts end at the first character that is neither a quote nor '#', so 'a'#13#10'b' is one
        // token, while a blank between parts ends it.
        return token = wide ? kWString : kString;
      }
    }
  }

  // Reports the token's start, not the scan pointer, so an error raised mid-scan points at where
  // the token began.
  [[noreturn]] void error(const QString& message) const {
    throwRuntime("EParserError", QString("%1 at line %2, column %3").arg(message).arg(tokenLine).arg(tokenColumn));
  }
};

ParserObject* parser(ScriptObject* o) { return objectAs<ParserObject>(o); }

QString tokenName(char16_t t) {
  switch (t) {
    case kEOF: return "EOF";
    case kSymbol: return "Symbol";
    case kString:
    case kWString: return "String";
    case kInteger: return "Integer";
    case kFloat: return "Float";
    default: return QString(QChar(t));
  }
}

ScriptObject* construct(RunContext& c, ClassInfo* cls, Value* a) {
  StreamObject* from = objectAs<StreamObject>(c.checkObject(a[0].obj));
  // Reads from the stream's current position to its end; a position past the end gives zero bytes.
  const int64_t count = std::max<int64_t>(from->size() - from->position(), 0);
  // Checks room for the bytes and their decoded text before allocating anything, without charging;
  // only the text kept is charged below.
  c.ensureRoom(count + textBytes(count));
  QByteArray bytes(static_cast<qsizetype>(count), '\0');
  // Keeps only the bytes the read returned; a negative result counts as none.
  bytes.truncate(static_cast<qsizetype>(std::max<int64_t>(from->read(bytes.data(), count), 0)));
  auto p = std::make_unique<ParserObject>();
  p->cls = cls;
  p->text = QString::fromUtf8(bytes);
  c.chargeText(p->text.size());
  ParserObject* made = c.adopt(std::move(p));
  // Scans the first token, so a bad first token already raises from Create.
  made->next();
  return made;
}

Value gToken(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(parser(self)->token); }
Value gTokenString(RunContext&, ScriptObject* self, const Value*) { return Value::ofString(parser(self)->tokenString); }
Value gSourceLine(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(parser(self)->tokenLine); }
Value mNextToken(RunContext&, ScriptObject* self, Value*) { return Value::ofInt(parser(self)->next()); }
Value mTokenInt(RunContext&, ScriptObject* self, Value*) {
  ParserObject* p = parser(self);
  auto v = parseInteger(p->tokenString);
  // Raises unless the current token is an Integer and its text parses.
  if (p->token != kInteger || !v) p->error(QString("Invalid integer \"%1\"").arg(p->tokenString));
  return Value::ofInt(*v);
}
Value mTokenFloat(RunContext&, ScriptObject* self, Value*) {
  ParserObject* p = parser(self);
  bool ok = false;
  const double v = p->tokenString.toDouble(&ok);
  if ((p->token != kFloat && p->token != kInteger) || !ok)
    p->error(QString("Invalid floating point number \"%1\"").arg(p->tokenString));
  return Value::ofFloat(v);
}
Value mCheckToken(RunContext&, ScriptObject* self, Value* a) {
  ParserObject* p = parser(self);
  const char16_t want = static_cast<char16_t>(a[0].i);
  // Expecting a String also accepts a wide one; expecting a wide string does not accept a plain
  // one.
  const bool same = p->token == want || (want == kString && p->token == kWString);
  if (!same) p->error(QString("Wrong token type: %1 expected but %2 found").arg(tokenName(want), tokenName(p->token)));
  return Value();
}
Value mTokenSymbolIs(RunContext&, ScriptObject* self, Value* a) {
  ParserObject* p = parser(self);
  // Case-insensitive, so "BEGIN" matches "begin"; a token that is not a symbol gives false rather
  // than an error.
  return Value::ofInt(p->token == kSymbol && p->tokenString.compare(a[0].s, Qt::CaseInsensitive) == 0);
}
Value mCheckTokenSymbol(RunContext&, ScriptObject* self, Value* a) {
  ParserObject* p = parser(self);
  // Separate errors say whether the kind or the text was wrong.
  if (p->token != kSymbol) p->error(QString("Wrong token type: Symbol expected but %1 found").arg(tokenName(p->token)));
  if (p->tokenString.compare(a[0].s, Qt::CaseInsensitive) != 0)
    p->error(QString("Wrong token symbol: %1 expected but %2 found").arg(a[0].s, p->tokenString));
  return Value();
}
// error never returns, so no Value is needed.
Value mError(RunContext&, ScriptObject* self, Value* a) { parser(self)->error(a[0].s); }

}  // namespace

void registerParserClass(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  // The kinds become Char constants, matching the Char type of Token, so scripts can compare Token
  // with toSymbol and the rest.
  for (auto [name, value] : {std::pair{"toEOF", kEOF}, std::pair{"toSymbol", kSymbol}, std::pair{"toString", kString},
                             std::pair{"toInteger", kInteger}, std::pair{"toFloat", kFloat},
                             std::pair{"toWString", kWString}})
    b.constant(name, bt.chr, value);
  b.cls("EParserError", b.find("Exception"));
  ClassInfo* tparser = b.cls("TParser", b.find("TObject"));
  b.constructor(tparser, "Create", construct, {{"Stream", b.find("TStream")->type, false}});
  // A null setter makes the property read-only.
  b.property(tparser, "Token", bt.chr, gToken, nullptr);
  b.property(tparser, "TokenString", bt.string, gTokenString, nullptr);
  b.property(tparser, "SourceLine", bt.integer, gSourceLine, nullptr);
  b.method(tparser, "NextToken", mNextToken, {}, bt.chr);
  b.method(tparser, "TokenInt", mTokenInt, {}, bt.int64);
  b.method(tparser, "TokenFloat", mTokenFloat, {}, bt.flt);
  b.method(tparser, "CheckToken", mCheckToken, {{"T", bt.chr, false}});
  b.method(tparser, "TokenSymbolIs", mTokenSymbolIs, {{"S", bt.string, false}}, bt.boolean);
  b.method(tparser, "CheckTokenSymbol", mCheckTokenSymbol, {{"S", bt.string, false}});
  b.method(tparser, "Error", mError, {{"Ident", bt.string, false}});
}

}  // namespace zorva::scripting
