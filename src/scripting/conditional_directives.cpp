#include "scripting/conditional_directives.h"

#include "scripting/lexer.h"

namespace zorva::scripting {

namespace {

// The first word of a directive's argument, upper case.
QString symbolOf(const QString& argument) {
  qsizetype end = 0;
  while (end < argument.size() && (argument[end].isLetterOrNumber() || argument[end] == u'_')) ++end;
  return argument.left(end).toUpper();
}

// Reads the conditions of {$IF}: defined(X), declared(X) (false: nothing is
// declared before the text), not, and, or, parentheses.
class ConditionReader {
 public:
  ConditionReader(const QString& text, const QSet<QString>& defined) : text_(text), defined_(defined) {}
  bool read(bool& ok) {
    const bool value = orTerm();
    skipBlanks();
    ok = ok_ && at_ == text_.size();
    return value;
  }

 private:
  void skipBlanks() {
    while (at_ < text_.size() && text_[at_].isSpace()) ++at_;
  }
  QString word() {
    skipBlanks();
    const qsizetype start = at_;
    while (at_ < text_.size() && (text_[at_].isLetterOrNumber() || text_[at_] == u'_')) ++at_;
    return text_.mid(start, at_ - start).toUpper();
  }
  bool accept(QChar c) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool orTerm() {
    bool value = andTerm();
    for (;;) {
      const qsizetype back = at_;
      if (word() != QLatin1String("OR")) {
        at_ = back;
        return value;
      }
      value = andTerm() || value;
    }
  }
  bool andTerm() {
    bool value = factor();
    for (;;) {
      const qsizetype back = at_;
      if (word() != QLatin1String("AND")) {
        at_ = back;
        return value;
      }
      value = factor() && value;
    }
  }
  bool factor() {
    if (accept(u'(')) {
      const bool value = orTerm();
      if (!accept(u')')) ok_ = false;
      return value;
    }
    const QString name = word();
    if (name == QLatin1String("NOT")) return !factor();
    if (name == QLatin1String("DEFINED") || name == QLatin1String("DECLARED")) {
      if (!accept(u'(')) {
        ok_ = false;
        return false;
      }
      const QString symbol = word();
      if (symbol.isEmpty() || !accept(u')')) ok_ = false;
      return name == QLatin1String("DEFINED") && defined_.contains(symbol);
    }
    ok_ = false;
    return false;
  }

  const QString& text_;
  const QSet<QString>& defined_;
  qsizetype at_ = 0;
  bool ok_ = true;
};

}  // namespace

ConditionalDirectives::ConditionalDirectives() : defined_{QStringLiteral("FPC"), QStringLiteral("ZORVA")} {}

bool ConditionalDirectives::condition(const QString& expression, int line, int column) const {
  bool ok = false;
  const bool value = ConditionReader(expression, defined_).read(ok);
  if (!ok)
    throw LexError{QStringLiteral("Unsupported condition in {$IF}: %1").arg(expression.trimmed()), line, column};
  return value;
}

void ConditionalDirectives::open(bool value, int line, int column) {
  const bool outer = active();
  open_.push_back(Branch{outer, value, outer && value, false, line, column});
}

bool ConditionalDirectives::take(const QString& name, const QString& argument, int line, int column) {
  const QString directive = name.toUpper();
  if (directive == QLatin1String("IFDEF") || directive == QLatin1String("IFNDEF")) {
    const QString symbol = symbolOf(argument);
    if (symbol.isEmpty()) throw LexError{QStringLiteral("{$%1} needs a symbol").arg(directive), line, column};
    open(defined_.contains(symbol) == (directive == QLatin1String("IFDEF")), line, column);
    return true;
  }
  if (directive == QLatin1String("IFOPT")) {  // compiler options are not the script's to test
    open(false, line, column);
    return true;
  }
  if (directive == QLatin1String("IF")) {
    open(active() && condition(argument, line, column), line, column);
    return true;
  }
  const bool elseIf = directive == QLatin1String("ELSEIF");
  if (elseIf || directive == QLatin1String("ELSE")) {
    if (open_.empty() || open_.back().sawElse)
      throw LexError{QStringLiteral("{$%1} without {$IF}").arg(directive), line, column};
    Branch& branch = open_.back();
    const bool value = !branch.taken && branch.outerActive && (!elseIf || condition(argument, line, column));
    branch.active = value;
    branch.taken = branch.taken || value;
    branch.sawElse = !elseIf;
    return true;
  }
  if (directive == QLatin1String("ENDIF") || directive == QLatin1String("IFEND")) {
    if (open_.empty()) throw LexError{QStringLiteral("{$%1} without {$IF}").arg(directive), line, column};
    open_.pop_back();
    return true;
  }
  if (directive == QLatin1String("DEFINE") || directive == QLatin1String("UNDEF")) {
    if (!active()) return true;
    const QString symbol = symbolOf(argument);
    if (symbol.isEmpty()) throw LexError{QStringLiteral("{$%1} needs a symbol").arg(directive), line, column};
    if (directive == QLatin1String("DEFINE")) {
      defined_.insert(symbol);
    } else {
      defined_.remove(symbol);
    }
    return true;
  }
  return false;
}

void ConditionalDirectives::finish() const {
  if (!open_.empty())
    throw LexError{QStringLiteral("{$IF} without {$ENDIF}"), open_.back().line, open_.back().column};
}

}  // namespace zorva::scripting
