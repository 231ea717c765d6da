#pragma once
// Parses Pascal Script source and compiles it in one pass into the node tree of nodes.h.

#include "scripting/lexer.h"
#include "scripting/nodes.h"
#include "scripting/script_classes.h"

#include <QHash>

#include <memory>
#include <vector>

namespace zorva::scripting {

struct CompileError {
  QString message;
  int line = 0;
  int column = 0;
};

// A routine the host provides, declared by a Pascal heading.
struct HostRoutineDecl {
  QString declaration;
  HostFn fn;
};

// A global variable the host provides: copied in before each run, or bound live.
struct HostVariableDecl {
  QString name;
  QString typeName;
  bool live = false;
  std::function<Value()> getter;
  std::function<void(const Value&)> setter;
};

struct Symbol {
  enum class Kind { Var, Const, TypeName, Routine, Builtin, Live, Unit };
  Kind kind = Kind::Var;
  QString name;
  Type* type = nullptr;
  int slot = 0;
  bool global = false;
  bool byRef = false;
  int depth = 0;  // variables of a routine: its nesting depth (0: the global level)
  Value constValue;
  Routine* routine = nullptr;
  const HostVariableDecl* live = nullptr;
};

class Compiler {
 public:
  Compiler(const std::vector<HostRoutineDecl>& hostRoutines, const std::vector<HostVariableDecl>& hostVariables);
  // Compiles a whole script; throws CompileError on the first error.
  std::unique_ptr<Program> compile(const QString& source);

 private:
  struct Scope {
    QHash<QString, Symbol> symbols;
    Type* withType = nullptr;  // a `with` scope: members of this record or class
    Expr* withSubject = nullptr;
  };

  // tokens
  const Token& peek(int ahead = 0) const;
  const Token& next();
  bool at(Tok kind) const { return peek().kind == kind; }
  bool atKeyword(const char* word) const;
  bool acceptKeyword(const char* word);
  // Words that are keywords only in one place (`on` in a handler list, `out` parameters).
  bool atDirective(const char* word) const;
  bool accept(Tok kind);
  const Token& expect(Tok kind, const char* what);
  void expectKeyword(const char* word);
  QString expectIdent();
  [[noreturn]] void error(const QString& message, const Token& at) const;
  [[noreturn]] void error(const QString& message) const { error(message, peek()); }

  // scopes and symbols
  void declare(const Symbol& sym, const Token& at);
  const Symbol* lookup(const QString& lowerName) const;
  int allocSlot(Type* type, bool* global);
  Type* newType(TypeKind kind, const QString& name);
  Type* namedType(const QString& lowerName) const;
  void addSystemSymbols();

  // declarations
  void parseDeclarations(bool global);
  void parseConstSection();
  void parseTypeSection();
  void parseVarSection(bool global);
  void parseRoutine(bool isFunction);
  void parseParams(Routine& r);
  void parseRoutineBody(Routine* r, const Token& nameTok);
  // Classes the script declares (compiler_classes.cpp).
  Type* parseClassType(const Token& nameTok);
  void parseClassBody(ScriptClassInfo* sc);
  void parseMethodHeading(ScriptClassInfo* sc, ScriptMethod::Kind kind, bool isFunction);
  void parseProperty(ScriptClassInfo* sc);
  void parseMethodImplementation(ScriptMethod::Kind kind, bool isFunction);
  bool atMethodKeyword() const;
  void parseMethodKeyword();
  bool classHasMember(const ClassInfo* cls, const QString& lowerName) const;
  Expr* selfExpr(const Token& at);
  Expr* scriptMemberAccess(Expr* object, ClassInfo* cls, const Token& nt);
  Expr* scriptMethodCall(Expr* object, const ScriptMethod* m, std::vector<Expr*> args, bool dispatch, const Token& at);
  Expr* scriptPropertyAccess(Expr* object, const ScriptProperty* p, std::vector<Expr*> index, const Token& at);
  Expr* scriptClassReference(Type* type, const Token& t);
  Expr* parseInherited(const Token& t);
  Stmt* assignScriptProperty(ScriptPropertyExpr* target, Expr* value, const Token& at);
  // Records with methods (compiler_records.cpp).
  bool parseRecordMember(Type* record);
  void parseRecordMethodImplementation(Type* record, const Token& recordTok, bool isFunction);
  static Routine* recordMethod(const Type* record, const QString& lowerName);
  Expr* callRecordMethod(Expr* record, Routine* method, const Token& at);
  Type* parseProceduralType(bool isFunction);
  Type* programProceduralType(const std::vector<ParamSpec>& params, Type* result);
  // The slots of the static links that lead `hops` frames out from the running routine.
  std::vector<int> linkPath(int hops) const;
  void declareHostRoutine(const HostRoutineDecl& decl);
  Type* parseType();
  Type* parseRecord(Type* into = nullptr);
  std::vector<Token> parseNameList();
  Type* parseShortString();
  Value constValue(Expr* e, const Token& at);
  void parseInitialValue(Type* t, Value& v);

  // statements
  Stmt* parseStatement();
  Block* parseCompound();
  Block* parseStatementList(const char* terminator1, const char* terminator2 = nullptr);
  Stmt* parseAssignOrCall();
  Stmt* parseIf();
  Stmt* parseWhile();
  Stmt* parseRepeat();
  Stmt* parseFor();
  Stmt* parseForIn(const Token& t, Expr* var);
  Stmt* parseCase();
  Stmt* parseTry();
  Stmt* parseRaise();
  Stmt* parseWith();
  Stmt* parseExit();
  Stmt* emptyStatement(const Token& t);
  Stmt* makeAssign(Expr* target, Expr* value, const Token& at);
  template <class T>
  T* stmtAt(const Token& t) {
    T* s = program_->stmt<T>();
    s->line = t.line;
    s->column = t.column;
    s->proc = currentRoutine_ ? currentRoutine_->number : 0;
    s->pos = ++stmtCounter_;
    return s;
  }

  // expressions
  Expr* parseExpr();
  Expr* parseSimple();
  // `first`: the signed factor that opens the term, when parseSimple has read it.
  Expr* parseTerm(Expr* first = nullptr);
  Expr* parseFactor();
  Expr* parseDesignator();
  Expr* parseSelectors(Expr* e);
  Expr* parseSetConstructor(const Token& at);
  ClassInfo* expectClassName();
  Expr* parseIdentifierExpr(const Token& t);
  std::vector<Expr*> parseArgs();
  Expr* binary(Tok op, const QString& word, Expr* a, Expr* b, const Token& at);
  Expr* coerce(Expr* e, Type* target, const Token& at, const char* context = nullptr);
  bool assignCompatible(Type* target, Type* source, Expr* e) const;
  Expr* callRoutine(Routine* r, std::vector<Expr*> args, const Token& at);
  void checkArgs(const std::vector<ParamInfo>& params, std::vector<Expr*>& args, const QString& name, const Token& at);
  // Procedural values: `@Routine`, a call through a value, the value's type.
  Expr* parseAddressOf(const Token& at);
  Expr* routineRef(Routine* r, const Token& at);
  Expr* procCall(Expr* callee, std::vector<Expr*> args, const Token& at);
  Type* routineType(Routine* r);
  Expr* memberAccess(Expr* object, const Token& name);
  void checkUntypedBuffer(Expr* arg, const Token& at);
  Expr* constant(Type* type, Value v, const Token& at);
  Expr* fold(Expr* e);
  Expr* varExpr(const Symbol& sym, const Token& at);
  Expr* compileBuiltin(const QString& name, std::vector<Expr*>& args, const Token& at);
  Expr* parseWidthSpec(Expr* value);
  Expr* compileLibraryRoutine(const QString& name, std::vector<Expr*>& args, const Token& at);
  Expr* compileIntToHexOfType(std::vector<Expr*>& args, const Token& at);
  Expr* compileConversion(const QString& name, std::vector<Expr*>& args, const Token& at);
  Expr* compileFillOrMove(const QString& name, std::vector<Expr*>& args, const Token& at);
  QString typeName(const Type* t) const;

  const std::vector<HostRoutineDecl>& hostRoutines_;
  const std::vector<HostVariableDecl>& hostVariables_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  std::unique_ptr<Program> program_;
  std::vector<Scope> scopes_;
  Routine* currentRoutine_ = nullptr;
  int stmtCounter_ = 0;
  int loopDepth_ = 0;
  int routineCounter_ = 0;
  int exceptDepth_ = 0;
  int nesting_ = 0;  // guards the parser's recursion against absurdly nested sources
};

// Looks up a standard routine by lower-case name.
bool isBuiltinRoutine(const QString& lowerName);
// The bytes SizeOf reports for a type (a Char is two, records are not padded).
int64_t storageSize(const Type* t);
// Str and Val (conversion_routines.cpp).
bool isConversionRoutine(const QString& lowerName);
bool isLibraryRoutine(const QString& lowerName);

}  // namespace zorva::scripting
