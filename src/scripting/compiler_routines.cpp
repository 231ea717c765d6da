// Routines: parameter lists, headings, directives and bodies.
#include "scripting/compiler.h"

#include "scripting/operator_nodes.h"
#include "scripting/procedural.h"
#include "scripting/script_classes.h"

namespace zorva::scripting {

void Compiler::parseParams(Routine& r) {
  // No parentheses leaves `params` unchanged, and `()` is accepted as an empty list.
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
    const std::vector<Token> names = parseNameList();
    // `var` and `const` parameters must have a type.
    if ((byRef || isConst) && !at(Tok::Colon))
      error(QString("Untyped parameter '%1' is not supported: give it a type").arg(names.back().spelling));
    expect(Tok::Colon, ":");
    Type* t = nullptr;
    // `array of const` maps to the shared `constArray` type. `array of T` makes a fresh dynamic
    // array type marked as an open array.
    if (atKeyword("array") && peek(1).kind == Tok::Keyword && peek(1).text == "of") {
      next();
      next();
      if (acceptKeyword("const")) {
        t = BuiltinTypes::instance().constArray;
      } else {
        t = newType(TypeKind::DynArray, QString());
        t->element = parseType();
        t->openArray = true;
      }
    } else {
      t = parseType();
    }
    // Every name in a list gets the same type and mode; for example, `a, b: Integer` adds two
    // entries.
    for (const Token& n : names) r.params.push_back({n.text, t, byRef, isConst});
  } while (accept(Tok::Semicolon));
  expect(Tok::RParen, ")");
}

void Compiler::parseRoutine(bool isFunction) {
  // `Name.` introduces the body of a class's method, which is handled elsewhere.
  if (at(Tok::Ident) && peek(1).kind == Tok::Dot) {
    parseMethodImplementation(ScriptMethod::Kind::Method, isFunction);
    return;
  }
  const Token nameTok = peek();
  const QString name = expectIdent();
  Routine* r = nullptr;
  // Only the innermost scope is searched for a forward declaration to complete.
  const Symbol* existing = scopes_.back().symbols.contains(name) ? &scopes_.back().symbols[name] : nullptr;
  auto fresh = std::make_unique<Routine>();
  fresh->name = nameTok.spelling;
  fresh->line = nameTok.line;
  fresh->column = nameTok.column;
  fresh->parent = currentRoutine_;
  fresh->depth = currentRoutine_ ? currentRoutine_->depth + 1 : 1;
  // An undefined script routine declared earlier is completed in place. `fresh` then serves only
  // to parse the heading for comparison and is discarded on return.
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
      // The heading must match on count, result, and each parameter's type and by-reference flag.
      // Names and `const` are not compared, and the forward declaration's names stay in use.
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
    // A nested routine's frame holds the enclosing routine's frame after its parameters.
    if (r->parent) r->linkSlot = 1 + static_cast<int>(r->params.size());
    Symbol s;
    s.kind = Symbol::Kind::Routine;
    s.name = name;
    s.routine = r;
    s.type = r->result;
    // The routine is declared before its body is parsed, so the body can call itself.
    declare(s, nameTok);
    program_->routines.push_back(std::move(fresh));
  }
  expect(Tok::Semicolon, ";");
  // Calling conventions and directives.
  for (;;) {
    // These directives are accepted and ignored, each followed by its own semicolon.
    if (at(Tok::Ident) && (peek().text == "stdcall" || peek().text == "cdecl" || peek().text == "register" ||
                           peek().text == "pascal" || peek().text == "overload" || peek().text == "safecall")) {
      next();
      expect(Tok::Semicolon, ";");
      continue;
    }
    break;
  }
  // A forward declaration returns with `defined` still false, which is what lets a later heading
  // with the same name complete it.
  if (acceptKeyword("forward")) {
    expect(Tok::Semicolon, ";");
    return;
  }
  if (acceptKeyword("external")) {
    if (r->parent) error("A nested routine cannot be external", nameTok);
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
    // An `@` that is missing, first or last is rejected.
    if (atSign <= 0 || atSign == text.size() - 1)
      error("External declaration must read 'function@library calling-convention'", spec);
    r->external->function = text.left(atSign);
    r->external->library = text.mid(atSign + 1);
    r->external->convention = conv.isEmpty() ? "register" : conv;
    static const QStringList conventions = {"register", "pascal", "cdecl", "stdcall", "safecall"};
    if (!conventions.contains(r->external->convention)) error("Unknown calling convention '" + conv + "'", spec);
    // Only integer, boolean, pointer, string, char and float parameters are allowed, and only
    // integers by reference.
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
  parseRoutineBody(r, nameTok);
}

// The body: parameters and locals in a new scope; a method's body also sees its class's
// members, in a scope between the routine's and the enclosing one.
void Compiler::parseRoutineBody(Routine* r, const Token& nameTok) {
  const size_t scopesBefore = scopes_.size();
  // The members scope is pushed below the parameter scope, so parameters and locals hide members
  // of the same name.
  if (r->ownerClass || r->ownerRecord) {
    Scope members;
    members.withType = r->ownerClass ? r->ownerClass->type : r->ownerRecord;
    scopes_.push_back(members);
  }
  Routine* const enclosing = currentRoutine_;
  currentRoutine_ = r;
  // Slot 0 is reserved even for a procedure. For example, two parameters plus a link slot give a
  // frame size of 1 + 2 + 1 = 4.
  r->frameSize = 1 + static_cast<int>(r->params.size()) + (r->linkSlot >= 0 ? 1 : 0);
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
    s.depth = r->depth;
    declare(s, nameTok);
  }
  if (r->result) {
    Symbol s;
    s.kind = Symbol::Kind::Var;
    s.name = "result";
    s.type = r->result;
    s.slot = 0;
    s.depth = r->depth;
    declare(s, nameTok);
  }
  // Local declarations, including nested routines, are parsed with `r` as `currentRoutine_`, so
  // those routines get `r` as parent.
  parseDeclarations(false);
  stmtCounter_ = 0;
  if (!atKeyword("begin")) error(QString("'BEGIN' expected but '%1' found").arg(peek().text));
  r->body = parseCompound();
  // A body of one statement runs as that statement.
  if (auto* block = dynamic_cast<Block*>(r->body); block && block->body.size() == 1) r->body = block->body[0];
  r->frameBytes = r->frameSize * static_cast<int64_t>(sizeof(Value));
  // Each addition is capped at `kHugeBytes`, so the estimate cannot grow past it. By-reference
  // parameters add only their slot.
  for (const auto& local : r->locals) r->frameBytes = std::min(kHugeBytes, r->frameBytes + initialBytes(local.second));
  for (const ParamInfo& p : r->params)
    if (!p.byRef) r->frameBytes = std::min(kHugeBytes, r->frameBytes + initialBytes(p.type));
  const auto scalar = [](const Type* t) { return t->isOrdinal() || t->kind == TypeKind::Float; };
  // A routine is plain only when it has no local initializers, every parameter is passed by value
  // with an ordinal or float type, and every local is scalar.
  r->plain = r->localInits.empty() &&
             std::all_of(r->params.begin(), r->params.end(),
                         [&](const ParamInfo& p) { return !p.byRef && scalar(p.type); }) &&
             std::all_of(r->locals.begin(), r->locals.end(), [&](const auto& l) { return scalar(l.second); });
  r->plainParams.clear();
  for (const ParamInfo& p : r->params) r->plainParams.push_back({IntWrap::of(p.type), p.type->kind == TypeKind::Float});
  r->defined = true;
  expect(Tok::Semicolon, ";");
  // Both the parameter scope and any members scope are dropped, and the enclosing routine becomes
  // current again.
  scopes_.resize(scopesBefore);
  currentRoutine_ = enclosing;
}

std::vector<int> Compiler::linkPath(int hops) const {
  std::vector<int> path;
  const Routine* r = currentRoutine_;
  // Collects the link slot of the current routine and of each parent in turn, for `hops` steps.
  // The path is shorter when the top level is reached first.
  for (int k = 0; k < hops && r; ++k, r = r->parent) path.push_back(r->linkSlot);
  return path;
}

// `procedure(...)`, `function(...): T`, optionally `of object` (a method pointer holds a
// plain script routine too, not an object's method).
Type* Compiler::parseProceduralType(bool isFunction) {
  Routine heading;
  // A throwaway routine is used only to reuse `parseParams`. The `const` flag is dropped when
  // parameters become `ParamSpec`s.
  parseParams(heading);
  std::vector<ParamSpec> params;
  for (const ParamInfo& p : heading.params) params.push_back({p.name, p.type, p.byRef});
  Type* result = nullptr;
  if (isFunction) {
    expect(Tok::Colon, ":");
    result = parseType();
  }
  // `of object` is accepted but changes nothing, so it gives the same type as a plain procedural
  // type.
  if (acceptKeyword("of")) {
    if (!atDirective("object")) error(QString("'OBJECT' expected but '%1' found").arg(peek().text));
    next();
  }
  return programProceduralType(params, result);
}

// A procedural type of this program: its parameters may be the script's own types, which
// live only as long as the program, so it is not one of the shared types class libraries use
// (procedural types match by signature, not by identity).
Type* Compiler::programProceduralType(const std::vector<ParamSpec>& params, Type* result) {
  // Each call makes a new type with lowercase parameter names.
  Type* t = newType(TypeKind::Procedural, QString());
  t->result = result;
  for (const ParamSpec& p : params) t->fields.push_back({p.name.toLower(), p.type, p.byRef});
  return t;
}

Type* Compiler::routineType(Routine* r) {
  // The type is built once and cached in `procType`, so every reference to the routine shares it.
  if (!r->procType) {
    std::vector<ParamSpec> params;
    for (const ParamInfo& p : r->params) params.push_back({p.name, p.type, p.byRef});
    r->procType = programProceduralType(params, r->result);
  }
  return r->procType;
}

Expr* Compiler::routineRef(Routine* r, const Token& at) {
  if (r->kind == Routine::Kind::External)
    error(QString("External routine '%1' cannot be used as a procedural value").arg(r->name), at);
  if (r->parent) error(QString("Nested routine '%1' cannot be used as a procedural value").arg(r->name), at);
  RoutineRef* ref = program_->expr<RoutineRef>(at.line, at.column, routineType(r));
  ref->value = Value::ofRoutine(r);
  return ref;
}

// `@Name`: the routine as a procedural value.
Expr* Compiler::parseAddressOf(const Token& at) {
  const Token& nt = peek();
  if (nt.kind != Tok::Ident) error(QString("Routine name expected after '@' but '%1' found").arg(nt.text), nt);
  const Symbol* sym = lookup(nt.text);
  // A routine name followed by a dot is not taken as a routine here; it goes through the
  // designator path instead.
  if (sym && sym->kind == Symbol::Kind::Routine && peek(1).kind != Tok::Dot) {
    next();
    return routineRef(sym->routine, nt);
  }
  // `@P` of a procedural variable is the routine it holds (`if @P = nil then`).
  Expr* e = parseDesignator();
  // The procedural expression itself is returned, so `@P` and `P` compile to the same value.
  if (e->type->kind != TypeKind::Procedural)
    error(QString("'@' needs a procedure or function, not '%1'").arg(nt.spelling), at);
  return e;
}

Expr* Compiler::procCall(Expr* callee, std::vector<Expr*> args, const Token& at) {
  const Type* pt = callee->type;
  std::vector<ParamInfo> params;
  // The parameters come from the procedural type's fields. None are marked `const`, and errors
  // name the type.
  for (const Field& f : pt->fields) params.push_back({f.name, f.type, f.byRef, false});
  checkArgs(params, args, typeName(pt), at);
  ProcCallExpr* call =
      program_->expr<ProcCallExpr>(at.line, at.column, pt->result ? pt->result : BuiltinTypes::instance().voidType);
  call->callee = callee;
  call->args = std::move(args);
  return call;
}

}  // namespace zorva::scripting
