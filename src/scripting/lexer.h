#pragma once
// Splits Pascal Script source text into tokens.

#include <QString>

#include <cstdint>
#include <vector>

namespace zorva::scripting {

enum class Tok {
  End,
  Ident,
  Int,
  Float,
  String,
  Keyword,
  Plus,
  Minus,
  Star,
  Slash,
  Eq,
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  Assign,
  Colon,
  Semicolon,
  Comma,
  Dot,
  DotDot,
  LParen,
  RParen,
  LBracket,
  RBracket,
  Caret,
  At
};

struct Token {
  Tok kind = Tok::End;
  QString text;      // identifiers and keywords in lower case; string literals decoded
  QString spelling;  // identifiers as written
  int64_t intValue = 0;
  bool unsignedValue = false;  // a literal past the signed 64-bit range, held as its bit pattern
  double floatValue = 0;
  int line = 1;
  int column = 1;
};

struct LexError {
  QString message;
  int line = 0;
  int column = 0;
};

// Tokenises the whole text; throws LexError on a malformed token.
std::vector<Token> tokenize(const QString& source);

bool isKeyword(const QString& lowerWord);

}  // namespace zorva::scripting
