/*
 * Compiles script source into a Program in one pass. It first fills an outer scope with the system
 * types and constants, the host routines and the class-library routines, and then a second scope
 * with library globals and host variables. Only after that does it tokenize and parse the optional
 * program and uses headings, the declarations and the main block. Token reading goes through
 * peek/next over tokens_ and pos_, and the position never moves past the last token. Scopes form a
 * stack that is searched from the innermost outward.
 */
#include "scripting/compiler.h"

#include "scripting/class_library.h"
#include "scripting/operator_nodes.h"
#include "scripting/procedural.h"

namespace zorva::scripting {

namespace {

const Token& endToken() {
  // A shared empty token is returned when there are no tokens at all.
  static const Token t;
  return t;
}
}  // namespace

Compiler::Compiler(const std::vector<HostRoutineDecl>& hostRoutines, const std::vector<HostVariableDecl>& hostVariables)
    : hostRoutines_(hostRoutines), hostVariables_(hostVariables) {}

// ---- tokens -------------------------------------------------------------------------------

const Token& Compiler::peek(int ahead) const {
  size_t at = pos_ + static_cast<size_t>(ahead);
  // Reading past the end returns the last token again and again, so lookahead never goes outside
  // the vector.
  if (at >= tokens_.size()) return tokens_.empty() ? endToken() : tokens_.back();
  return tokens_[at];
}

const Token& Compiler::next() {
  const Token& t = peek();
  if (pos_ < tokens_.size() - 1) ++pos_;
  return t;
}

bool Compiler::atKeyword(const char* word) const {
  return peek().kind == Tok::Keyword && peek().text == QLatin1String(word);
}

bool Compiler::atDirective(const char* word) const {
  // Directives are matched as plain identifiers, not as keywords, so they remain usable as names.
  return peek().kind == Tok::Ident && peek().text == QLatin1String(word);
}

bool Compiler::acceptKeyword(const char* word) {
  if (!atKeyword(word)) return false;
  next();
  return true;
}

bool Compiler::accept(Tok kind) {
  if (!at(kind)) return false;
  next();
  return true;
}

const Token& Compiler::expect(Tok kind, const char* what) {
  // error() throws, so next() runs only when the expected token is actually present.
  if (!at(kind)) error(QString("'%1' expected but '%2' found").arg(what, peek().text));
  return next();
}

void Compiler::expectKeyword(const char* word) {
  if (!atKeyword(word)) error(QString("'%1' expected but '%2' found").arg(QString(word).toUpper(), peek().text));
  next();
}

QString Compiler::expectIdent() {
  if (!at(Tok::Ident)) error(QString("Identifier expected but '%1' found").arg(peek().text));
  return next().text;
}

void Compiler::error(const QString& message, const Token& t) const { throw CompileError{message, t.line, t.column}; }

// ---- scopes -------------------------------------------------------------------------------

void Compiler::declare(const Symbol& sym, const Token& at) {
  Scope& scope = scopes_.back();
  // Duplicates are checked in the innermost scope only, so a name there may shadow one in an outer
  // scope.
  if (scope.symbols.contains(sym.name)) error(QString("Duplicate identifier '%1'").arg(sym.name), at);
  scope.symbols.insert(sym.name, sym);
}

const Symbol* Compiler::lookup(const QString& name) const {
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
    if (it->withType) continue;  // `with` scopes are searched by parseIdentifierExpr
    auto found = it->symbols.constFind(name);
    if (found != it->symbols.constEnd()) return &found.value();
  }
  return nullptr;
}

int Compiler::allocSlot(Type* type, bool* global) {
  if (currentRoutine_) {
    *global = false;
    // Inside a routine, slots number that routine's frame; outside any routine, they number the
    // program's globals.
    int slot = currentRoutine_->frameSize++;
    currentRoutine_->locals.emplace_back(slot, type);
    return slot;
  }
  *global = true;
  int slot = program_->globalCount++;
  program_->globalInits.emplace_back(slot, type);
  return slot;
}

Type* Compiler::newType(TypeKind kind, const QString& name) {
  auto t = std::make_unique<Type>();
  t->kind = kind;
  t->name = name;
  Type* raw = t.get();
  program_->types.push_back(std::move(t));
  return raw;
}

Type* Compiler::namedType(const QString& name) const {
  const Symbol* s = lookup(name);
  return s && s->kind == Symbol::Kind::TypeName ? s->type : nullptr;
}

QString Compiler::typeName(const Type* t) const {
  if (!t) return "untyped";
  // A type without a name is described by its structure. For example, a procedural type with a var
  // Integer parameter, a String parameter and a Boolean result reads "function(var Integer,
  // String): Boolean".
  if (!t->name.isEmpty()) return t->name;
  switch (t->kind) {
    case TypeKind::StaticArray:
    case TypeKind::DynArray: return "array of " + typeName(t->element);
    case TypeKind::Set: return "set of " + typeName(t->element);
    case TypeKind::Record: return "record";
    case TypeKind::Enum: return "enumeration";
    case TypeKind::Procedural: {
      QStringList params;
      for (const Field& f : t->fields) params << (f.byRef ? "var " : "") + typeName(f.type);
      const QString list = params.isEmpty() ? QString() : "(" + params.join(", ") + ")";
      return t->result ? "function" + list + ": " + typeName(t->result) : "procedure" + list;
    }
    default: return "type";
  }
}

void Compiler::addSystemSymbols() {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  auto typeSym = [&](const char* name, Type* t) {
    Symbol s;
    s.kind = Symbol::Kind::TypeName;
    s.name = QString(name).toLower();
    s.type = t;
    // typeSym inserts directly into the scope, without the duplicate check that declare() makes.
    scopes_.back().symbols.insert(s.name, s);
  };
  typeSym("Integer", bt.integer);
  typeSym("LongInt", bt.integer);
  typeSym("Cardinal", bt.cardinal);
  typeSym("LongWord", bt.cardinal);
  typeSym("DWord", bt.cardinal);
  typeSym("Int64", bt.int64);
  typeSym("UInt64", bt.uint64);
  typeSym("NativeInt", bt.int64);
  typeSym("NativeUInt", bt.uint64);
  typeSym("QWord", bt.uint64);
  typeSym("PtrInt", bt.int64);
  typeSym("PtrUInt", bt.uint64);
  typeSym("SizeInt", bt.int64);
  typeSym("SizeUInt", bt.uint64);
  typeSym("Int8", bt.shortint);
  typeSym("Int16", bt.smallint);
  typeSym("Int32", bt.integer);
  typeSym("UInt8", bt.byte);
  typeSym("UInt16", bt.word);
  typeSym("UInt32", bt.cardinal);
  // These Boolean types differ only in their bit width, which RetypeExpr uses to mask a value cast
  // to them.
  for (auto [n, bits] : {std::pair{"ByteBool", 8}, std::pair{"WordBool", 16}, std::pair{"LongBool", 32}}) {
    Type* t = newType(TypeKind::Boolean, n);
    t->bits = bits;
    t->high = 1;
    typeSym(n, t);
  }
  typeSym("Byte", bt.byte);
  typeSym("Word", bt.word);
  typeSym("ShortInt", bt.shortint);
  typeSym("SmallInt", bt.smallint);
  typeSym("Boolean", bt.boolean);
  typeSym("Char", bt.chr);
  typeSym("WideChar", bt.chr);
  typeSym("AnsiChar", bt.chr);
  typeSym("Double", bt.flt);
  typeSym("Extended", bt.flt);
  typeSym("Single", bt.flt);
  typeSym("Real", bt.flt);
  typeSym("Currency", bt.flt);
  typeSym("TDateTime", bt.flt);
  typeSym("Pointer", bt.pointer);
  typeSym("Variant", bt.variant);
  typeSym("String", bt.string);
  typeSym("TNotifyEvent", notifyEventType());
  for (const char* n :
       {"AnsiString", "WideString", "UnicodeString", "PChar", "PAnsiChar", "PWideChar", "ShortString", "TbtString"}) {
    Type* t = newType(TypeKind::String, n);
    typeSym(n, t);
  }
  // The byName keys are already lowercase, so they are used here as they stand.
  for (auto it = BuiltinClasses::instance().byName.constBegin(); it != BuiltinClasses::instance().byName.constEnd();
       ++it) {
    Symbol s;
    s.kind = Symbol::Kind::TypeName;
    s.name = it.key();
    s.type = it.value()->type;
    scopes_.back().symbols.insert(s.name, s);
  }
  // typeNames keeps each name's original spelling, so the symbol key is lowercased here.
  for (const auto& [name, type] : BuiltinClasses::instance().typeNames) {
    Symbol s;
    s.kind = Symbol::Kind::TypeName;
    s.name = name.toLower();
    s.type = type;
    scopes_.back().symbols.insert(s.name, s);
  }
  for (const LibraryConstant& k : BuiltinClasses::instance().constants) {
    Symbol s;
    s.kind = Symbol::Kind::Const;
    s.name = k.name.toLower();
    s.type = k.type;
    s.constValue = k.value;
    scopes_.back().symbols.insert(s.name, s);
  }
  {
    // TReplaceFlags for StringReplace.
    Type* flag = newType(TypeKind::Enum, "TReplaceFlag");
    // rfReplaceAll becomes the constant 0 and rfIgnoreCase the constant 1, set by the loop below.
    flag->enumNames << "rfReplaceAll"
                    << "rfIgnoreCase";
    flag->low = 0;
    flag->high = 1;
    typeSym("TReplaceFlag", flag);
    Type* flags = newType(TypeKind::Set, "TReplaceFlags");
    flags->element = flag;
    typeSym("TReplaceFlags", flags);
    for (int k = 0; k < 2; ++k) {
      Symbol s;
      s.kind = Symbol::Kind::Const;
      s.name = flag->enumNames[k].toLower();
      s.type = flag;
      s.constValue = Value::ofInt(k);
      scopes_.back().symbols.insert(s.name, s);
    }
  }
  {
    // TFloatFormat for FloatToStrF.
    Type* format = newType(TypeKind::Enum, "TFloatFormat");
    format->enumNames << "ffGeneral" << "ffExponent" << "ffFixed" << "ffNumber" << "ffCurrency";
    format->low = 0;
    format->high = format->enumNames.size() - 1;
    typeSym("TFloatFormat", format);
    for (int k = 0; k < format->enumNames.size(); ++k) {
      Symbol s;
      s.kind = Symbol::Kind::Const;
      s.name = format->enumNames[k].toLower();
      s.type = format;
      s.constValue = Value::ofInt(k);
      scopes_.back().symbols.insert(s.name, s);
    }
  }
  {
    // TSysCharSet for CharInSet.
    Type* chars = newType(TypeKind::Set, "TSysCharSet");
    chars->element = bt.chr;
    typeSym("TSysCharSet", chars);
  }
  auto constSym = [&](const char* name, Type* t, int64_t v) {
    Symbol s;
    s.kind = Symbol::Kind::Const;
    s.name = QString(name).toLower();
    s.type = t;
    s.constValue = Value::ofInt(v);
    scopes_.back().symbols.insert(s.name, s);
  };
  constSym("True", bt.boolean, 1);
  constSym("False", bt.boolean, 0);
  constSym("MaxInt", bt.integer, 2147483647);
  constSym("MaxLongInt", bt.integer, 2147483647);
  // Both names get the same line break, which is CR LF on Windows and LF everywhere else.
  for (const char* lineBreakName : {"slinebreak", "lineending"}) {
    Symbol s;
    s.kind = Symbol::Kind::Const;
    s.name = lineBreakName;
    s.type = bt.string;
#ifdef Q_OS_WIN
    s.constValue = Value::ofString("\r\n");
#else
    s.constValue = Value::ofString("\n");
#endif
    scopes_.back().symbols.insert(s.name, s);
  }
}

// ---- program ------------------------------------------------------------------------------

std::unique_ptr<Program> Compiler::compile(const QString& source) {
  // Every piece of compile state is reset here, so one Compiler can compile several sources.
  program_ = std::make_unique<Program>();
  scopes_.clear();
  scopes_.emplace_back();
  addSystemSymbols();
  // Host routines go into the system scope before the library routines, so a host routine takes
  // precedence over a library routine of the same name.
  for (const HostRoutineDecl& d : hostRoutines_) declareHostRoutine(d);
  // The class libraries' routines (Rect, RGB ...), unless the host has one of that name.
  for (const LibraryRoutine& r : BuiltinClasses::instance().routines) {
    // This takes the name out of the heading. "function Rect(ALeft, ATop: Integer): TRect;" gives
    // "Rect(ALeft," after the first space, and "Rect" before the '('. "procedure Beep;" gives
    // "Beep" once the ';' is cut.
    const QString name = r.heading.section(' ', 1, 1).section('(', 0, 0).section(':', 0, 0).section(';', 0, 0);
    if (!scopes_.back().symbols.contains(name.toLower())) declareHostRoutine({r.heading, r.fn});
  }
  // Library globals and host variables share this scope, one level inside the system symbols.
  scopes_.emplace_back();  // globals
  for (const LibraryGlobal& g : libraryGlobals()) {
    Symbol s;
    s.kind = Symbol::Kind::Var;
    s.name = g.name.toLower();
    s.type = g.type;
    s.slot = allocSlot(s.type, &s.global);
    // The program records the slot together with its LibraryGlobal, so create() can fill the slot
    // at the start of each run.
    program_->libraryGlobals.push_back({s.slot, &g});
    scopes_.back().symbols.insert(s.name, s);
  }
  for (const HostVariableDecl& v : hostVariables_) {
    Symbol s;
    s.name = v.name.toLower();
    s.type = namedType(v.typeName.toLower());
    // No source has been read yet, so the error reports position 0, 0.
    if (!s.type) throw CompileError{"Unknown type of host variable " + v.name, 0, 0};
    if (v.live) {
      // A live variable gets no slot; its symbol points at the host declaration itself.
      s.kind = Symbol::Kind::Live;
      s.live = &v;
    } else {
      s.kind = Symbol::Kind::Var;
      s.slot = allocSlot(s.type, &s.global);
      // A copied variable gets a slot, and a binding that keeps the host's spelling of its name.
      program_->copyBindings.push_back({v.name, s.slot, s.type});
    }
    scopes_.back().symbols.insert(s.name, s);
  }
  try {
    tokens_ = tokenize(source);
  } catch (const LexError& e) {
    throw CompileError{e.message, e.line, e.column};
  }
  pos_ = 0;
  if (acceptKeyword("program")) {
    expectIdent();
    // Dotted program names such as Name.Pas are skipped one dot and identifier pair at a time.
    while (at(Tok::Dot) && peek(1).kind == Tok::Ident) {  // program Name.Pas;
      next();
      next();
    }
    if (accept(Tok::LParen)) {  // program Name(input, output): the file names are ignored
      do {
        expectIdent();
      } while (accept(Tok::Comma));
      expect(Tok::RParen, ")");
    }
    expect(Tok::Semicolon, ";");
  }
  if (acceptKeyword("uses")) {
    do {
      expectIdent();
    } while (accept(Tok::Comma));
    expect(Tok::Semicolon, ";");
  }
  parseDeclarations(true);
  // Once all declarations have been parsed, any class declared forward but never completed is
  // reported.
  for (const auto& cls : program_->classes)
    if (!cls->script->complete)
      throw CompileError{QString("Forward class '%1' is not defined").arg(cls->name), cls->script->line,
                         cls->script->column};
  // Likewise, every script routine must have a body; host routines are already marked defined when
  // they are declared.
  for (auto& r : program_->routines) {
    if (r->kind == Routine::Kind::Script && !r->defined)
      throw CompileError{QString("Unsatisfied forward declaration '%1'").arg(r->name), r->line, r->column};
  }
  const Token& beginTok = peek();
  if (!atKeyword("begin")) error(QString("'BEGIN' expected but '%1' found").arg(peek().text));
  // The statement counter restarts before the main block is parsed.
  stmtCounter_ = 0;
  program_->main = parseCompound();
  (void)beginTok;
  expect(Tok::Dot, ".");
  return std::move(program_);
}

void Compiler::declareHostRoutine(const HostRoutineDecl& decl) {
  // The host declaration is parsed with the same token cursor, so the current tokens and position
  // are saved here and restored at the end.
  std::vector<Token> saved = std::move(tokens_);
  size_t savedPos = pos_;
  try {
    tokens_ = tokenize(decl.declaration);
  } catch (const LexError& e) {
    throw CompileError{"Host declaration: " + e.message, 0, 0};
  }
  pos_ = 0;
  bool isFunction = false;
  if (acceptKeyword("function"))
    isFunction = true;
  else
    expectKeyword("procedure");
  auto r = std::make_unique<Routine>();
  r->kind = Routine::Kind::Host;
  r->line = peek().line;
  // The routine keeps the token's spelling for display, while its symbol key is the token's text.
  r->name = peek().spelling;
  const Token nameTok = peek();
  QString name = expectIdent();
  parseParams(*r);
  if (isFunction) {
    expect(Tok::Colon, ":");
    r->result = parseType();
  }
  // The semicolon that ends the declaration is optional.
  accept(Tok::Semicolon);
  r->host = decl.fn;
  r->defined = true;
  Symbol s;
  s.kind = Symbol::Kind::Routine;
  s.name = name;
  s.routine = r.get();
  s.type = r->result;
  // The routine is declared in the innermost scope, so two host routines with the same name raise
  // Duplicate identifier.
  declare(s, nameTok);
  program_->routines.push_back(std::move(r));
  tokens_ = std::move(saved);
  pos_ = savedPos;
}

}  // namespace zorva::scripting
