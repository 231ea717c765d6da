#include "scripting/compiler.h"

#include "scripting/class_library.h"
#include "scripting/operator_nodes.h"

namespace zorva::scripting {

namespace {

constexpr int64_t kMaxConstantBytes = int64_t{16} << 20;
const Token& endToken() {
  static const Token t;
  return t;
}
}  // namespace

Compiler::Compiler(const std::vector<HostRoutineDecl>& hostRoutines, const std::vector<HostVariableDecl>& hostVariables)
    : hostRoutines_(hostRoutines), hostVariables_(hostVariables) {}

// ---- tokens -------------------------------------------------------------------------------

const Token& Compiler::peek(int ahead) const {
  size_t at = pos_ + static_cast<size_t>(ahead);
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
  if (!t->name.isEmpty()) return t->name;
  switch (t->kind) {
    case TypeKind::StaticArray:
    case TypeKind::DynArray: return "array of " + typeName(t->element);
    case TypeKind::Set: return "set of " + typeName(t->element);
    case TypeKind::Record: return "record";
    case TypeKind::Enum: return "enumeration";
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
  for (const char* n :
       {"AnsiString", "WideString", "UnicodeString", "PChar", "PAnsiChar", "PWideChar", "ShortString", "TbtString"}) {
    Type* t = newType(TypeKind::String, n);
    typeSym(n, t);
  }
  for (auto it = BuiltinClasses::instance().byName.constBegin(); it != BuiltinClasses::instance().byName.constEnd();
       ++it) {
    Symbol s;
    s.kind = Symbol::Kind::TypeName;
    s.name = it.key();
    s.type = it.value()->type;
    scopes_.back().symbols.insert(s.name, s);
  }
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
  {
    Symbol s;
    s.kind = Symbol::Kind::Const;
    s.name = "slinebreak";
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
  program_ = std::make_unique<Program>();
  scopes_.clear();
  scopes_.emplace_back();
  addSystemSymbols();
  for (const LibraryRoutine& r : BuiltinClasses::instance().routines) declareHostRoutine({r.heading, r.fn});
  for (const HostRoutineDecl& d : hostRoutines_) declareHostRoutine(d);
  scopes_.emplace_back();  // globals
  for (const LibraryGlobal& g : libraryGlobals()) {
    Symbol s;
    s.kind = Symbol::Kind::Var;
    s.name = g.name.toLower();
    s.type = g.type;
    s.slot = allocSlot(s.type, &s.global);
    program_->libraryGlobals.push_back({s.slot, &g});
    scopes_.back().symbols.insert(s.name, s);
  }
  for (const HostVariableDecl& v : hostVariables_) {
    Symbol s;
    s.name = v.name.toLower();
    s.type = namedType(v.typeName.toLower());
    if (!s.type) throw CompileError{"Unknown type of host variable " + v.name, 0, 0};
    if (v.live) {
      s.kind = Symbol::Kind::Live;
      s.live = &v;
    } else {
      s.kind = Symbol::Kind::Var;
      s.slot = allocSlot(s.type, &s.global);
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
  for (auto& r : program_->routines) {
    if (r->kind == Routine::Kind::Script && !r->defined)
      throw CompileError{QString("Unsatisfied forward declaration '%1'").arg(r->name), r->line, r->column};
  }
  const Token& beginTok = peek();
  if (!atKeyword("begin")) error(QString("'BEGIN' expected but '%1' found").arg(peek().text));
  stmtCounter_ = 0;
  program_->main = parseCompound();
  (void)beginTok;
  expect(Tok::Dot, ".");
  return std::move(program_);
}

void Compiler::declareHostRoutine(const HostRoutineDecl& decl) {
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
  r->name = peek().spelling;
  const Token nameTok = peek();
  QString name = expectIdent();
  parseParams(*r);
  if (isFunction) {
    expect(Tok::Colon, ":");
    r->result = parseType();
  }
  accept(Tok::Semicolon);
  r->host = decl.fn;
  r->defined = true;
  Symbol s;
  s.kind = Symbol::Kind::Routine;
  s.name = name;
  s.routine = r.get();
  s.type = r->result;
  declare(s, nameTok);
  program_->routines.push_back(std::move(r));
  tokens_ = std::move(saved);
  pos_ = savedPos;
}

void Compiler::parseDeclarations(bool global) {
  for (;;) {
    if (acceptKeyword("const"))
      parseConstSection();
    else if (acceptKeyword("type"))
      parseTypeSection();
    else if (acceptKeyword("var"))
      parseVarSection(global);
    else if (atKeyword("procedure") || atKeyword("function")) {
      if (!global) error("Nested routines are not supported");
      bool isFunction = next().text == "function";
      parseRoutine(isFunction);
    } else
      break;
  }
}

Value Compiler::constValue(Expr* e, const Token& at) {
  if (!e->isConstant()) error("Constant expression expected", at);
  return static_cast<ConstExpr*>(e)->value;
}

void Compiler::parseConstSection() {
  while (at(Tok::Ident)) {
    const Token nameTok = next();
    if (accept(Tok::Colon)) {
      // A typed constant: an initialised variable.
      Type* t = parseType();
      expect(Tok::Eq, "=");
      Symbol s;
      s.kind = Symbol::Kind::Var;
      s.name = nameTok.text;
      s.type = t;
      {
        // Inside a routine too, a typed constant is one variable for the whole run that
        // keeps its value between calls.
        Routine* routine = currentRoutine_;
        currentRoutine_ = nullptr;
        s.slot = allocSlot(t, &s.global);
        currentRoutine_ = routine;
      }
      // The constant is built here, outside any run's budget: its size is what the source
      // lists, so a type far larger than that is refused.
      if (initialBytes(t) > kMaxConstantBytes) error("Constant is too large", nameTok);
      Value init;
      initValue(t, init, nullptr);
      if (t->kind == TypeKind::StaticArray && at(Tok::LParen)) {
        next();
        for (size_t k = 0; k < init.agg->items.size(); ++k) {
          if (k > 0) expect(Tok::Comma, ",");
          const Token& et = peek();
          Expr* e = coerce(parseExpr(), t->element, et);
          assignValue(t->element, init.agg->items[k], constValue(e, et), nullptr);
        }
        expect(Tok::RParen, ")");
      } else {
        const Token& et = peek();
        Expr* e = coerce(parseExpr(), t, et);
        assignValue(t, init, constValue(e, et), nullptr);
      }
      program_->constInits.push_back({s.slot, t, init});
      declare(s, nameTok);
    } else {
      expect(Tok::Eq, "=");
      const Token& et = peek();
      Expr* e = parseExpr();
      Symbol s;
      s.kind = Symbol::Kind::Const;
      s.name = nameTok.text;
      s.type = e->type;
      s.constValue = constValue(e, et);
      declare(s, nameTok);
    }
    expect(Tok::Semicolon, ";");
  }
}

void Compiler::parseTypeSection() {
  while (at(Tok::Ident)) {
    const Token nameTok = next();
    expect(Tok::Eq, "=");
    Type* t = parseType();
    if (t->name.isEmpty()) t->name = nameTok.spelling;
    Symbol s;
    s.kind = Symbol::Kind::TypeName;
    s.name = nameTok.text;
    s.type = t;
    declare(s, nameTok);
    expect(Tok::Semicolon, ";");
  }
}

void Compiler::parseVarSection(bool global) {
  (void)global;
  while (at(Tok::Ident)) {
    std::vector<Token> names;
    names.push_back(next());
    while (accept(Tok::Comma)) {
      if (!at(Tok::Ident)) error("Identifier expected");
      names.push_back(next());
    }
    expect(Tok::Colon, ":");
    Type* t = parseType();
    Value init;
    bool hasInit = false;
    if (accept(Tok::Eq)) {
      const Token& et = peek();
      init = constValue(coerce(parseExpr(), t, et), et);
      hasInit = true;
    }
    for (const Token& n : names) {
      Symbol s;
      s.kind = Symbol::Kind::Var;
      s.name = n.text;
      s.type = t;
      s.slot = allocSlot(t, &s.global);
      declare(s, n);
      if (hasInit && s.global) program_->constInits.push_back({s.slot, t, init});
      if (hasInit && !s.global) currentRoutine_->localInits.push_back({s.slot, t, init});
    }
    expect(Tok::Semicolon, ";");
  }
}

void Compiler::parseParams(Routine& r) {
  if (!accept(Tok::LParen)) return;
  if (accept(Tok::RParen)) return;
  do {
    bool byRef = false;
    bool isConst = false;
    if (acceptKeyword("var")) {
      byRef = true;
    } else if (atDirective("out") && peek(1).kind == Tok::Ident) {
      next();
      byRef = true;
    } else if (acceptKeyword("const"))
      isConst = true;
    std::vector<Token> names;
    names.push_back(peek());
    expectIdent();
    while (accept(Tok::Comma)) {
      names.push_back(peek());
      expectIdent();
    }
    expect(Tok::Colon, ":");
    Type* t = nullptr;
    if (atKeyword("array") && peek(1).kind == Tok::Keyword && peek(1).text == "of") {
      next();
      next();
      if (acceptKeyword("const")) {
        t = BuiltinTypes::instance().constArray;
      } else {
        t = newType(TypeKind::DynArray, QString());
        t->element = parseType();
      }
    } else {
      t = parseType();
    }
    for (const Token& n : names) r.params.push_back({n.text, t, byRef, isConst});
  } while (accept(Tok::Semicolon));
  expect(Tok::RParen, ")");
}

void Compiler::parseRoutine(bool isFunction) {
  const Token nameTok = peek();
  const QString name = expectIdent();
  Routine* r = nullptr;
  const Symbol* existing = scopes_.back().symbols.contains(name) ? &scopes_.back().symbols[name] : nullptr;
  auto fresh = std::make_unique<Routine>();
  fresh->name = nameTok.spelling;
  fresh->line = nameTok.line;
  fresh->column = nameTok.column;
  if (existing && existing->kind == Symbol::Kind::Routine && !existing->routine->defined &&
      existing->routine->kind == Routine::Kind::Script) {
    r = existing->routine;
    if (at(Tok::Semicolon)) {
      // The body of a forward routine may leave out its parameter list.
    } else {
      parseParams(*fresh);
      if (isFunction) {
        expect(Tok::Colon, ":");
        fresh->result = parseType();
      }
      bool same = fresh->params.size() == r->params.size() && fresh->result == r->result;
      for (size_t k = 0; same && k < r->params.size(); ++k)
        same = r->params[k].type == fresh->params[k].type && r->params[k].byRef == fresh->params[k].byRef;
      if (!same) error(QString("Declaration of '%1' differs from its forward declaration").arg(r->name), nameTok);
    }
  } else {
    r = fresh.get();
    r->number = ++routineCounter_;
    parseParams(*r);
    if (isFunction) {
      expect(Tok::Colon, ":");
      r->result = parseType();
    }
    Symbol s;
    s.kind = Symbol::Kind::Routine;
    s.name = name;
    s.routine = r;
    s.type = r->result;
    declare(s, nameTok);
    program_->routines.push_back(std::move(fresh));
  }
  expect(Tok::Semicolon, ";");
  // Calling conventions and directives.
  for (;;) {
    if (at(Tok::Ident) && (peek().text == "stdcall" || peek().text == "cdecl" || peek().text == "register" ||
                           peek().text == "pascal" || peek().text == "overload" || peek().text == "safecall")) {
      next();
      expect(Tok::Semicolon, ";");
      continue;
    }
    break;
  }
  if (acceptKeyword("forward")) {
    expect(Tok::Semicolon, ";");
    return;
  }
  if (acceptKeyword("external")) {
    const Token& spec = expect(Tok::String, "library name");
    r->kind = Routine::Kind::External;
    r->external = std::make_shared<ExternalInfo>();
    QString text = spec.text.trimmed();
    QString conv;
    int space = static_cast<int>(text.lastIndexOf(' '));
    if (space > 0) {
      conv = text.mid(space + 1).trimmed().toLower();
      text = text.left(space).trimmed();
    }
    int atSign = static_cast<int>(text.indexOf('@'));
    if (atSign <= 0 || atSign == text.size() - 1)
      error("External declaration must read 'function@library calling-convention'", spec);
    r->external->function = text.left(atSign);
    r->external->library = text.mid(atSign + 1);
    r->external->convention = conv.isEmpty() ? "register" : conv;
    static const QStringList conventions = {"register", "pascal", "cdecl", "stdcall", "safecall"};
    if (!conventions.contains(r->external->convention)) error("Unknown calling convention '" + conv + "'", spec);
    for (const ParamInfo& p : r->params) {
      TypeKind k = p.type->kind;
      if (k != TypeKind::Integer && k != TypeKind::Boolean && k != TypeKind::Pointer && k != TypeKind::String &&
          k != TypeKind::Char && k != TypeKind::Float)
        error("Type of parameter '" + p.name + "' cannot be passed to an external function", spec);
      if (p.byRef && k != TypeKind::Integer)
        error("Only integer variables can be passed by reference to an external function", spec);
    }
    r->defined = true;
    expect(Tok::Semicolon, ";");
    return;
  }
  // The body: parameters and locals in a new scope.
  currentRoutine_ = r;
  r->frameSize = 1 + static_cast<int>(r->params.size());
  r->locals.clear();
  if (r->result) r->locals.emplace_back(0, r->result);
  scopes_.emplace_back();
  for (size_t k = 0; k < r->params.size(); ++k) {
    Symbol s;
    s.kind = Symbol::Kind::Var;
    s.name = r->params[k].name;
    s.type = r->params[k].type;
    s.slot = static_cast<int>(k) + 1;
    s.byRef = r->params[k].byRef;
    declare(s, nameTok);
  }
  if (r->result) {
    Symbol s;
    s.kind = Symbol::Kind::Var;
    s.name = "result";
    s.type = r->result;
    s.slot = 0;
    declare(s, nameTok);
  }
  parseDeclarations(false);
  stmtCounter_ = 0;
  if (!atKeyword("begin")) error(QString("'BEGIN' expected but '%1' found").arg(peek().text));
  r->body = parseCompound();
  r->frameBytes = r->frameSize * static_cast<int64_t>(sizeof(Value));
  for (const auto& local : r->locals) r->frameBytes = std::min(kHugeBytes, r->frameBytes + initialBytes(local.second));
  for (const ParamInfo& p : r->params)
    if (!p.byRef) r->frameBytes = std::min(kHugeBytes, r->frameBytes + initialBytes(p.type));
  r->defined = true;
  expect(Tok::Semicolon, ";");
  scopes_.pop_back();
  currentRoutine_ = nullptr;
}

// ---- types --------------------------------------------------------------------------------

Type* Compiler::parseType() {
  const Token& t = peek();
  const BuiltinTypes& bt = BuiltinTypes::instance();
  if (atKeyword("array")) {
    next();
    if (accept(Tok::LBracket)) {
      std::vector<Type*> dims;
      do {
        const Token& it = peek();
        Type* dim = newType(TypeKind::StaticArray, QString());
        Type* named = at(Tok::Ident) ? namedType(peek().text) : nullptr;
        if (named && named->isOrdinal() && peek(1).kind != Tok::DotDot) {
          next();
          dim->indexType = named;
          dim->low = named->kind == TypeKind::Integer ? 0 : named->low;
          dim->high = named->high;
          if (named->kind == TypeKind::Integer && named->bits > 16) error("Array index range too large", it);
        } else {
          Value lo = constValue(parseSimple(), it);
          expect(Tok::DotDot, "..");
          Value hi = constValue(parseSimple(), it);
          dim->low = lo.i;
          dim->high = hi.i;
        }
        if (dim->high < dim->low || dim->high - dim->low > 10'000'000) error("Invalid array range", it);
        dims.push_back(dim);
      } while (accept(Tok::Comma));
      expect(Tok::RBracket, "]");
      expectKeyword("of");
      Type* elem = parseType();
      for (auto it = dims.rbegin(); it != dims.rend(); ++it) {
        (*it)->element = elem;
        elem = *it;
      }
      return elem;
    }
    expectKeyword("of");
    Type* d = newType(TypeKind::DynArray, QString());
    d->element = parseType();
    return d;
  }
  if (atKeyword("record")) {
    next();
    return parseRecord();
  }
  if (atKeyword("set")) {
    next();
    expectKeyword("of");
    const Token& et = peek();
    Type* elem = parseType();
    if (!elem->isOrdinal() || elem->low < 0 || elem->high > 255)
      error("Sets can only hold ordinals between 0 and 255", et);
    Type* s = newType(TypeKind::Set, QString());
    s->element = elem;
    return s;
  }
  if (at(Tok::LParen)) {
    next();
    Type* e = newType(TypeKind::Enum, QString());
    int64_t k = 0;
    do {
      const Token nameTok = peek();
      QString n = expectIdent();
      e->enumNames << nameTok.spelling;
      Symbol s;
      s.kind = Symbol::Kind::Const;
      s.name = n;
      s.type = e;
      s.constValue = Value::ofInt(k++);
      declare(s, nameTok);
    } while (accept(Tok::Comma));
    expect(Tok::RParen, ")");
    e->low = 0;
    e->high = k - 1;
    return e;
  }
  if (at(Tok::Caret)) {
    next();
    parseType();
    return bt.pointer;
  }
  if (at(Tok::Ident) && peek(1).kind != Tok::DotDot) {
    Type* named = namedType(peek().text);
    if (!named) error(QString("Unknown type '%1'").arg(peek().spelling));
    next();
    if (named->kind == TypeKind::String && at(Tok::LBracket)) return parseShortString();
    return named;
  }
  if (atKeyword("string")) {
    next();
    if (at(Tok::LBracket)) return parseShortString();
    return bt.string;
  }
  // A subrange of constants.
  Expr* loExpr = parseSimple();
  Value lo = constValue(loExpr, t);
  Type* loType = loExpr->type;
  expect(Tok::DotDot, "..");
  Value hi = constValue(parseSimple(), t);
  if (!loType->isOrdinal()) error("Ordinal subrange expected", t);
  if (hi.i < lo.i) error("Invalid subrange", t);
  if (loType->kind != TypeKind::Integer) {
    Type* r = newType(loType->kind, QString());
    *r = *loType;
    r->name.clear();
    r->low = lo.i;
    r->high = hi.i;
    return r;
  }
  Type* r = newType(TypeKind::Integer, QString());
  r->bits = 64;
  r->low = lo.i;
  r->high = hi.i;
  return r;
}

Type* Compiler::parseRecord() {
  Type* r = newType(TypeKind::Record, QString());
  while (!atKeyword("end")) {
    std::vector<Token> names;
    names.push_back(peek());
    expectIdent();
    while (accept(Tok::Comma)) {
      names.push_back(peek());
      expectIdent();
    }
    expect(Tok::Colon, ":");
    Type* ft = parseType();
    for (const Token& n : names) {
      if (r->fieldIndex(n.text) >= 0) error("Duplicate field '" + n.spelling + "'", n);
      r->fields.push_back({n.text, ft});
    }
    if (!accept(Tok::Semicolon)) break;
  }
  expectKeyword("end");
  return r;
}

// `string[N]`: a text of at most N characters; what is stored in it is cut to N.
Type* Compiler::parseShortString() {
  const Token& t = next();
  const Token& nt = peek();
  const int64_t n = constValue(parseExpr(), nt).i;
  expect(Tok::RBracket, "]");
  if (n < 1 || n > 255) error("String length must be a value from 1 to 255", t);
  Type* type = newType(TypeKind::String, "ShortString");
  type->high = n;
  return type;
}

}  // namespace zorva::scripting
