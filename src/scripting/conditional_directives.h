#pragma once
// Conditional compilation in script sources, as Free Pascal reads it:
// {$DEFINE X}, {$UNDEF X}, {$IFDEF X}, {$IFNDEF X}, {$IFOPT ...}, {$IF ...},
// {$ELSEIF ...}, {$ELSE}, {$ENDIF} and {$IFEND}. The text of a branch not
// taken is skipped by the lexer. Every other directive is a comment.

#include <QSet>
#include <QString>

#include <vector>

namespace zorva::scripting {

class ConditionalDirectives {
 public:
  // Starts with the symbols a script sees defined: FPC (the engine follows
  // Free Pascal in Delphi mode) and ZORVA.
  ConditionalDirectives();

  // Takes one directive (its name in any case and the rest of its text);
  // false when it is not a conditional one. Throws LexError on a misplaced
  // {$ELSE}/{$ENDIF} or a condition it cannot read.
  bool take(const QString& name, const QString& argument, int line, int column);
  // True while the text is in a branch that is compiled.
  bool active() const { return open_.empty() || open_.back().active; }
  // At the end of the text: throws LexError for a branch left open.
  void finish() const;

 private:
  struct Branch {
    bool outerActive;  // the enclosing text is compiled
    bool taken;        // a branch of this {$IF...} has been compiled
    bool active;       // the current branch is compiled
    bool sawElse;
    int line;
    int column;
  };
  bool condition(const QString& expression, int line, int column) const;
  void open(bool value, int line, int column);

  QSet<QString> defined_;  // upper case
  std::vector<Branch> open_;
};

}  // namespace zorva::scripting
