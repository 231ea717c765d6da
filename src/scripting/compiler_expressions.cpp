/*
 * Parses expressions by precedence. Relations, `in` and `is` sit above signs and additive
 * operators, which sit above multiplicative operators and `as`, which sit above factors;
 * parseSelectors then applies `.`, `[]`, `^` and calls to each designator. Names are resolved
 * through the scopes, innermost first, into variable nodes, constants, type casts, constructor
 * calls, builtin calls or routine calls and references. Each node is allocated in program_ with
 * the line and column of its token. When a unary operator or cast has a constant operand, fold
 * runs the node once at compile time and replaces it with a ConstExpr, turning a run error into a
 * compile error.
 */
#include "scripting/class_nodes.h"
#include "scripting/compiler.h"
#include "scripting/external_call.h"
#include "scripting/operator_nodes.h"
#include "scripting/var_rec.h"

#include <algorithm>

namespace zorva::scripting {

namespace {

// Folding runs an expression with a budget of its own: constants are built by the
// compiler, before any run, and may not grow (by doubling a text, say) past this.
constexpr int64_t kFoldMemoryLimit = int64_t{16} << 20;

// One static context serves every fold. Its memory use is reset on each call, so every fold starts
// with the full limit, but the same object is returned each time.
RunContext& foldContext() {
  static RunContext ctx;
  ctx.memory = MemoryUse{};
  ctx.memory.limit = kFoldMemoryLimit;
  return ctx;
}

// The six comparison tokens, which share the lowest precedence with `in` and `is`.
bool isRel(Tok t) {
  return t == Tok::Eq || t == Tok::Ne || t == Tok::Lt || t == Tok::Le || t == Tok::Gt || t == Tok::Ge;
}

}  // namespace

// Wraps a known value in a ConstExpr at the token's position. isConstant() on this node is what
// later marks an expression as foldable.
Expr* Compiler::constant(Type* type, Value v, const Token& at) {
  ConstExpr* c = program_->expr<ConstExpr>(at.line, at.column, type);
  c->value = std::move(v);
  return c;
}

// Evaluates an expression whose operands are all constant.
Expr* Compiler::fold(Expr* e) {
  try {
    Value v;
    // Scalar kinds are read through their typed accessors into the matching Value field. Every
    // other kind, such as sets or records, goes through the general v().
    switch (e->type->kind) {
      case TypeKind::Integer:
      case TypeKind::Boolean:
      case TypeKind::Char:
      case TypeKind::Enum: v.i = e->i(foldContext()); break;
      case TypeKind::Float: v.f = e->f(foldContext()); break;
      case TypeKind::String: v.s = e->s(foldContext()); break;
      default: v = e->v(foldContext());
    }
    Token t;
    t.line = e->line;
    t.column = e->column;
    return constant(e->type, std::move(v), t);
  } catch (const ScriptError& err) {
    // A ScriptError raised while folding, such as going over the fold memory limit, becomes a
    // CompileError at the expression's position.
    throw CompileError{err.message, e->line, e->column};
  }
}

Expr* Compiler::varExpr(const Symbol& sym, const Token& at) {
  // Live symbols become a node that carries the symbol's getter and setter, not a slot.
  if (sym.kind == Symbol::Kind::Live) {
    LiveVar* l = program_->expr<LiveVar>(at.line, at.column, sym.type);
    l->getter = sym.live->getter;
    l->setter = sym.live->setter;
    return l;
  }
  // Depth 0 marks symbols outside any routine. A smaller depth than the current routine's means
  // the variable belongs to an enclosing routine. For example, code at depth 3 naming a depth-1
  // variable gets linkPath(2), which is two static-link hops.
  if (sym.depth > 0 && !sym.global && currentRoutine_ && sym.depth < currentRoutine_->depth) {
    // A variable or parameter of an enclosing routine, reached through the static links.
    OuterVar* o = program_->expr<OuterVar>(at.line, at.column, sym.type);
    o->slot = sym.slot;
    o->byRef = sym.byRef;
    o->links = linkPath(currentRoutine_->depth - sym.depth);
    return o;
  }
  // A by-reference parameter of the current routine is read through the reference held in its
  // local slot. One from an outer routine was handled above, with the byRef flag passed on.
  if (sym.byRef) {
    RefVar* r = program_->expr<RefVar>(at.line, at.column, sym.type);
    r->slot = sym.slot;
    r->global = false;
    return r;
  }
  if (sym.global) {
    GlobalVar* g = program_->expr<GlobalVar>(at.line, at.column, sym.type);
    g->slot = sym.slot;
    return g;
  }
  LocalVar* l = program_->expr<LocalVar>(at.line, at.column, sym.type);
  l->slot = sym.slot;
  return l;
}

// ---- precedence levels --------------------------------------------------------------------

Expr* Compiler::parseExpr() {
  Expr* a = parseSimple();
  for (;;) {
    const Token& t = peek();
    // Relations chain to the left: `a < b = c` parses as `(a < b) = c`, and each step goes through
    // binary for type checking.
    if (isRel(t.kind) || (t.kind == Tok::Keyword && t.text == "in")) {
      next();
      Expr* b = parseSimple();
      a = binary(t.kind, t.text, a, b, t);
    } else if (t.kind == Tok::Ident && t.text == "is" && a->type->kind == TypeKind::Class) {
      next();
      IsExpr* n = program_->expr<IsExpr>(t.line, t.column, BuiltinTypes::instance().boolean);
      n->a = a;
      n->cls = expectClassName();
      a = n;
    } else {
      return a;
    }
  }
}

Expr* Compiler::parseSimple() {
  const Token& first = peek();
  Expr* a = nullptr;
  // A leading sign binds to the first factor alone. That factor is then passed to parseTerm as its
  // first operand, so `-a * b` means `(-a) * b`.
  if (first.kind == Tok::Minus || first.kind == Tok::Plus) {
    next();
    Expr* operand = parseFactor();
    if (!operand->type->isNumeric()) error("Number expected after sign", first);
    if (first.kind == Tok::Minus) {
      if (operand->type->kind == TypeKind::Float) {
        FloatNeg* n = program_->expr<FloatNeg>(first.line, first.column, operand->type);
        n->a = operand;
        a = n;
      } else {
        // Negating a 64-bit operand keeps its type; any narrower operand yields Integer.
        IntNeg* n = program_->expr<IntNeg>(
            first.line, first.column, operand->type->bits == 64 ? operand->type : BuiltinTypes::instance().integer);
        n->a = operand;
        a = n;
      }
      // Folding turns `-5` into the constant -5, which is what lets const sections and ranges take
      // negative bounds.
      if (operand->isConstant()) a = fold(a);
    } else {
      a = operand;
    }
    a = parseTerm(a);
  } else {
    a = parseTerm();
  }
  for (;;) {
    const Token& t = peek();
    // `or` and `xor` share the additive level with `+` and `-`, and the loop associates to the
    // left.
    if (t.kind == Tok::Plus || t.kind == Tok::Minus ||
        (t.kind == Tok::Keyword && (t.text == "or" || t.text == "xor"))) {
      next();
      Expr* b = parseTerm();
      a = binary(t.kind, t.text, a, b, t);
    } else {
      return a;
    }
  }
}

Expr* Compiler::parseTerm(Expr* first) {
  // first is the already-signed factor from parseSimple; otherwise the term starts with a fresh
  // factor.
  Expr* a = first ? first : parseFactor();
  for (;;) {
    const Token& t = peek();
    if (t.kind == Tok::Ident && t.text == "as" && a->type->kind == TypeKind::Class) {
      next();
      ClassInfo* cls = expectClassName();
      AsExpr* n = program_->expr<AsExpr>(t.line, t.column, cls->type);
      n->a = a;
      n->cls = cls;
      // Selectors written after the class name apply to the cast result, so `x as TFoo.Bar` reads
      // Bar of the cast object.
      a = parseSelectors(n);
      continue;
    }
    if (t.kind == Tok::Star || t.kind == Tok::Slash ||
        (t.kind == Tok::Keyword &&
         (t.text == "div" || t.text == "mod" || t.text == "and" || t.text == "shl" || t.text == "shr"))) {
      next();
      Expr* b = parseFactor();
      a = binary(t.kind, t.text, a, b, t);
    } else {
      return a;
    }
  }
}

Expr* Compiler::parseFactor() {
  const Token& t = peek();
  // Guards recursion at 400 levels. The Leave guard's destructor undoes the increment on every
  // exit, including a thrown error.
  if (nesting_ >= 400) error("Program is nested too deeply", t);
  ++nesting_;
  struct Leave {
    int& n;
    ~Leave() { --n; }
  } leave{nesting_};
  const BuiltinTypes& bt = BuiltinTypes::instance();
  switch (t.kind) {
    case Tok::Int: {
      next();
      // An unsigned literal becomes UInt64. One outside the 32-bit signed range becomes Int64;
      // anything else is Integer. For example, 3000000000 becomes Int64 and 100 becomes Integer.
      Type* type = t.unsignedValue                                           ? bt.uint64
                   : (t.intValue > 2147483647 || t.intValue < -2147483648LL) ? bt.int64
                                                                             : bt.integer;
      return constant(type, Value::ofInt(t.intValue), t);
    }
    case Tok::Float: next(); return constant(bt.flt, Value::ofFloat(t.floatValue), t);
    case Tok::String: {
      next();
      // A one-character literal becomes a Char constant holding that character's code, so `'A'` is
      // a Char. Other literals are String constants and may be indexed or selected further.
      if (t.text.size() == 1) return constant(bt.chr, Value::ofInt(t.text[0].unicode()), t);
      return parseSelectors(constant(bt.string, Value::ofString(t.text), t));
    }
    case Tok::LParen: {
      next();
      Expr* e = parseExpr();
      expect(Tok::RParen, ")");
      return parseSelectors(e);
    }
    case Tok::LBracket: next(); return parseSetConstructor(t);
    case Tok::Minus:
    case Tok::Plus: {
      // A sign inside a term (`a * -b`) applies to the factor that follows only.
      next();
      Expr* operand = parseFactor();
      if (!operand->type->isNumeric()) error("Number expected after sign", t);
      if (t.kind == Tok::Plus) return operand;
      Expr* r = nullptr;
      if (operand->type->kind == TypeKind::Float) {
        FloatNeg* n = program_->expr<FloatNeg>(t.line, t.column, operand->type);
        n->a = operand;
        r = n;
      } else {
        IntNeg* n = program_->expr<IntNeg>(t.line, t.column, operand->type->bits == 64 ? operand->type : bt.integer);
        n->a = operand;
        r = n;
      }
      // A constant operand is folded, so `a * -3` keeps -3 as a constant.
      return operand->isConstant() ? fold(r) : r;
    }
    case Tok::At: next(); return parseAddressOf(t);
    case Tok::Keyword:
      if (t.text == "not") {
        next();
        Expr* a = parseFactor();
        Expr* r = nullptr;
        // `not` on a Boolean is logical negation with a Boolean result. On an integer it is
        // bitwise and keeps the operand's integer type.
        if (a->type->kind == TypeKind::Boolean) {
          BoolNot* n = program_->expr<BoolNot>(t.line, t.column, bt.boolean);
          n->a = a;
          r = n;
        } else if (a->type->kind == TypeKind::Integer) {
          IntNot* n = program_->expr<IntNot>(t.line, t.column, a->type);
          n->a = a;
          r = n;
        } else {
          error("Boolean or integer expected after 'not'", t);
        }
        return a->isConstant() ? fold(r) : r;
      }
      if (t.text == "nil") {
        next();
        // `nil` is a constant of the nil type holding a null object, which the class casts below
        // accept.
        return constant(bt.nil, Value::ofObject(nullptr), t);
      }
      break;
    case Tok::Ident: return parseDesignator();
    default: break;
  }
  // Reached by any other keyword or token that cannot start a factor.
  error(QString("Expression expected but '%1' found").arg(t.text), t);
}

Expr* Compiler::parseSetConstructor(const Token& at) {
  // The node's type stays null until the items are seen.
  BracketExpr* b = program_->expr<BracketExpr>(at.line, at.column, nullptr);
  bool allOrdinal = true;
  Type* elem = nullptr;
  if (!accept(Tok::RBracket)) {
    do {
      Expr* lo = parseExpr();
      Expr* hi = nullptr;
      if (accept(Tok::DotDot)) hi = parseExpr();
      // A single non-ordinal item, such as a string or float, turns the whole list into a const
      // array instead of a set.
      if (!lo->type->isOrdinal() || (hi && !hi->type->isOrdinal())) allOrdinal = false;
      // The element type comes from the first item. For example, `['0'..'9']` gives a set whose
      // element type is Char.
      if (!elem) elem = lo->type;
      b->items.emplace_back(lo, hi);
    } while (accept(Tok::Comma));
    expect(Tok::RBracket, "]");
  }
  if (allOrdinal) {
    // The set type is settled where the list is used (an empty list fits any set).
    Type* st = newType(TypeKind::Set, QString());
    st->element = elem;
    b->type = st;
    return b;
  }
  // Mixed or non-ordinal lists become a const array, which ConstArrayItem indexing in
  // parseSelectors reads item by item.
  b->type = BuiltinTypes::instance().constArray;
  return b;
}

// Wraps a value in `:Width` or `:Width:Decimals`, coercing both to Int64. The wrapper keeps the
// value's own type.
Expr* Compiler::parseWidthSpec(Expr* value) {
  const Token& t = peek();
  const BuiltinTypes& bt = BuiltinTypes::instance();
  WidthSpecExpr* w = program_->expr<WidthSpecExpr>(t.line, t.column, value->type);
  w->value = value;
  expect(Tok::Colon, ":");
  w->width = coerce(parseExpr(), bt.int64, t);
  if (accept(Tok::Colon)) {
    if (value->type->kind != TypeKind::Float) error("Decimals are only allowed for real values", t);
    w->decimals = coerce(parseExpr(), bt.int64, t);
  }
  return w;
}

std::vector<Expr*> Compiler::parseArgs() {
  std::vector<Expr*> args;
  // No parentheses and empty `()` both give an empty argument list.
  if (!accept(Tok::LParen)) return args;
  if (accept(Tok::RParen)) return args;
  do {
    args.push_back(parseExpr());
  } while (accept(Tok::Comma));
  expect(Tok::RParen, ")");
  return args;
}

Expr* Compiler::parseDesignator() {
  const Token& t = peek();
  if (t.kind == Tok::LParen) {
    next();
    Expr* e = parseExpr();
    expect(Tok::RParen, ")");
    return parseSelectors(e);
  }
  if (t.kind != Tok::Ident) error(QString("Identifier expected but '%1' found").arg(t.text));
  next();
  // A name qualified by its unit (SysUtils.Format, System.Length): the unit is dropped.
  static const QStringList units = {"system", "sysutils", "classes", "math", "strutils", "types", "dateutils"};
  // A unit qualifier is dropped only when the unit name is not itself declared.
  // `SysUtils.Format(...)` is then parsed as `Format(...)`, and the recursion strips any further
  // qualifiers.
  if (at(Tok::Dot) && peek(1).kind == Tok::Ident && units.contains(t.text) && !lookup(t.text)) {
    next();
    return parseDesignator();
  }
  return parseSelectors(parseIdentifierExpr(t));
}

Expr* Compiler::parseIdentifierExpr(const Token& t) {
  const QString& name = t.text;
  // `with` scopes and ordinary scopes, innermost first.
  const Symbol* sym = nullptr;
  // Scopes are searched from innermost outward until a symbol is found. A with-scope or method
  // scope whose type has no such member is skipped.
  for (auto it = scopes_.rbegin(); it != scopes_.rend() && !sym; ++it) {
    if (it->withType) {
      if (it->withType->kind == TypeKind::Record) {
        int idx = it->withType->fieldIndex(name);
        // Inside a record's method its members are Self's.
        if (idx >= 0) {
          FieldAccess* f =
              program_->expr<FieldAccess>(t.line, t.column, it->withType->fields[static_cast<size_t>(idx)].type);
          // With no with-subject, the record scope is the record's own method, so the field is
          // read from Self.
          f->base = it->withSubject ? it->withSubject : selfExpr(t);
          f->index = idx;
          return f;
        }
        if (Routine* m = recordMethod(it->withType, name))
          return callRecordMethod(it->withSubject ? it->withSubject : selfExpr(t), m, t);
      } else if (classHasMember(it->withType->classInfo, name)) {
        if (it->withSubject) return memberAccess(it->withSubject, t);
        // The members of a method's own class: on Self (none in a class method).
        Expr* self = selfExpr(t);
        // Script class members are tried first. If none matches and there is no Self (inside a
        // class method), the member cannot be reached.
        if (Expr* e = scriptMemberAccess(self, it->withType->classInfo, t)) return e;
        if (!self) error(QString("'%1' needs an object").arg(t.spelling), t);
        return memberAccess(self, t);
      }
      continue;
    }
    auto found = it->symbols.constFind(name);
    if (found != it->symbols.constEnd()) sym = &found.value();
  }
  // `inherited` is special only when no declared symbol has that name.
  if (!sym && name == "inherited") return parseInherited(t);
  if (!sym) {
    if (isBuiltinRoutine(name)) {
      std::vector<Expr*> args;
      if (accept(Tok::LParen)) {
        if (!accept(Tok::RParen)) {
          do {
            // A type name may stand as an argument (High, Low, SizeOf).
            if (at(Tok::Ident) && namedType(peek().text) &&
                (peek(1).kind == Tok::RParen || peek(1).kind == Tok::Comma)) {
              const Token& tt = next();
              args.push_back(program_->expr<TypeRefExpr>(tt.line, tt.column, namedType(tt.text)));
            } else {
              args.push_back(parseExpr());
            }
            // Str(X:Width:Decimals, S): the width and decimals of the value written.
            if (name == "str" && args.size() == 1 && at(Tok::Colon)) args[0] = parseWidthSpec(args[0]);
          } while (accept(Tok::Comma));
          expect(Tok::RParen, ")");
        }
      }
      return compileBuiltin(name, args, t);
    }
    error(QString("Unknown identifier '%1'").arg(t.spelling), t);
  }
  switch (sym->kind) {
    case Symbol::Kind::Var:
    case Symbol::Kind::Live: return varExpr(*sym, t);
    // Each use of a constant yields a new ConstExpr holding a copy of the declared value.
    case Symbol::Kind::Const: return constant(sym->type, sym->constValue, t);
    case Symbol::Kind::TypeName: {
      Type* type = sym->type;
      // Script classes take their own path for `TFoo.Member`; library classes continue below.
      if (type->kind == TypeKind::Class && scriptClass(type->classInfo) && at(Tok::Dot))
        return scriptClassReference(type, t);
      if (type->kind == TypeKind::Class && at(Tok::Dot)) {
        next();
        const Token& mt = peek();
        QString member = expectIdent();
        const Member* m = type->classInfo->find(member);
        if (!m || m->kind != Member::Kind::Constructor)
          error(QString("Constructor expected but '%1' found").arg(mt.spelling), mt);
        std::vector<Expr*> args = parseArgs();
        // Constructors may be overloaded by their number of arguments (TObjectList.Create(False)).
        if (const Member* o = type->classInfo->findConstructor(member, args.size())) m = o;
        ConstructExpr* ce = program_->expr<ConstructExpr>(t.line, t.column, type);
        ce->cls = type->classInfo;
        ce->member = m;
        if (args.size() != m->params.size()) error("Wrong number of arguments for " + m->name, mt);
        for (size_t k = 0; k < args.size(); ++k) {
          // A class named as an argument (TCollection.Create(TCollectionItem)): the engine makes
          // its own item class's objects whatever the class named; it passes as nil.
          auto* ref = dynamic_cast<TypeRefExpr*>(args[k]);
          Type* want = m->params[k].type;
          if (ref && ref->type->kind == TypeKind::Class && want->kind == TypeKind::Class) {
            if (!ref->type->classInfo->inheritsFrom(want->classInfo))
              error(QString("Class %1 expected but %2 found").arg(want->name, ref->type->name), mt);
            // After the inheritance check, the class argument is replaced by a nil constant of the
            // wanted type and coerced like any other argument.
            args[k] = constant(want, Value::ofObject(nullptr), mt);
          }
          args[k] = coerce(args[k], want, mt);
        }
        ce->args = args;
        return ce;
      }
      // `TypeName(expr)` is a type cast. String and float casts are plain coercions; the other
      // cases are checked below.
      if (at(Tok::LParen)) {
        next();
        const Token& at = peek();
        Expr* a = parseExpr();
        expect(Tok::RParen, ")");
        if (type->kind == TypeKind::String) return coerce(a, type, at);
        if (type->kind == TypeKind::Float) return coerce(a, type, at);
        if (type->kind == TypeKind::Class && a->type->kind == TypeKind::Pointer) {
          // A pointer (a TList item) back to an object: checked to be one of the run's.
          PointerToObjectExpr* p = program_->expr<PointerToObjectExpr>(t.line, t.column, type);
          p->a = a;
          return p;
        }
        // Allowed casts: ordinal from ordinal or pointer, object from object or nil, and pointer
        // from integer. Every other pair is refused.
        bool ok =
            (type->isOrdinal() && (a->type->isOrdinal() || a->type->kind == TypeKind::Pointer)) ||
            (type->kind == TypeKind::Class && (a->type->kind == TypeKind::Class || a->type->kind == TypeKind::Nil)) ||
            (type->kind == TypeKind::Pointer && a->type->kind == TypeKind::Integer);
        if (!ok) error(QString("Invalid type cast from '%1' to '%2'").arg(typeName(a->type), typeName(type)), at);
        RetypeExpr* r = program_->expr<RetypeExpr>(t.line, t.column, type);
        r->a = a;
        // A constant operand is folded, so a cast like `Integer('A')` becomes a constant node.
        return a->isConstant() ? fold(r) : r;
      }
      // A type name with no `.` or `(` after it stands for the type itself, as in a SizeOf
      // argument or `is`.
      return program_->expr<TypeRefExpr>(t.line, t.column, type);
    }
    case Symbol::Kind::Routine: {
      Routine* r = sym->routine;
      // Inside a function, assigning to its own name writes the result, which is local slot 0.
      if (r == currentRoutine_ && r->result && at(Tok::Assign)) {
        LocalVar* res = program_->expr<LocalVar>(t.line, t.column, r->result);
        res->slot = 0;
        return res;
      }
      if (r->result && at(Tok::Assign) && currentRoutine_) {
        // An enclosing function's name on the left side, inside a nested routine: its result.
        int hops = 0;
        Routine* outer = currentRoutine_;
        while (outer && outer != r) {
          outer = outer->parent;
          ++hops;
        }
        if (outer) {
          OuterVar* res = program_->expr<OuterVar>(t.line, t.column, r->result);
          res->links = linkPath(hops);
          return res;
        }
      }
      // A routine that takes parameters, named without them: the routine as a value
      // (`Apply(Twice)`, `P := Twice`).
      if (!r->params.empty() && !at(Tok::LParen)) return routineRef(r, t);
      return callRoutine(r, parseArgs(), t);
    }
    default: break;
  }
  error(QString("Unknown identifier '%1'").arg(t.spelling), t);
}

Expr* Compiler::parseSelectors(Expr* e) {
  for (;;) {
    const Token& t = peek();
    if (t.kind == Tok::Dot) {
      next();
      const Token& nt = peek();
      // On a record, a name is looked up as a field first, then as a record method, which is
      // called on the record value.
      if (e->type->kind == TypeKind::Record) {
        QString name = expectIdent();
        int idx = e->type->fieldIndex(name);
        if (idx < 0) {
          if (Routine* m = recordMethod(e->type, name)) {
            e = callRecordMethod(e, m, nt);
            continue;
          }
          error(QString("Unknown field '%1'").arg(nt.spelling), nt);
        }
        FieldAccess* f =
            program_->expr<FieldAccess>(nt.line, nt.column, e->type->fields[static_cast<size_t>(idx)].type);
        f->base = e;
        f->index = idx;
        e = f;
      } else if (e->type->kind == TypeKind::Class) {
        if (!at(Tok::Ident)) error("Identifier expected", nt);
        next();
        e = memberAccess(e, nt);
      } else {
        error("Record or object expected before '.'", t);
      }
    } else if (t.kind == Tok::LBracket) {
      next();
      // Each comma-separated index applies to the result of the previous one, so `a[i, j]` is
      // `a[i][j]`.
      do {
        const Token& it = peek();
        Expr* idx = parseExpr();
        TypeKind k = e->type->kind;
        // Indexing a string yields a Char, with the index coerced to Integer.
        if (k == TypeKind::String) {
          StringIndex* si = program_->expr<StringIndex>(it.line, it.column, BuiltinTypes::instance().chr);
          si->base = e;
          si->index = coerce(idx, BuiltinTypes::instance().integer, it);
          e = si;
        } else if (k == TypeKind::StaticArray || k == TypeKind::DynArray) {
          ArrayIndex* ai = program_->expr<ArrayIndex>(it.line, it.column, e->type->element);
          ai->base = e;
          // Static arrays subtract their declared low bound; dynamic arrays start at 0. For
          // example, with `array[5..9]`, `a[7]` gets low 5.
          ai->low = k == TypeKind::StaticArray ? e->type->low : 0;
          // Records the slot when the base or index is a plain local or global variable, and
          // leaves it unset for any other expression.
          if (auto* lv = dynamic_cast<LocalVar*>(e)) ai->baseSlot = lv->slot;
          if (auto* gv = dynamic_cast<GlobalVar*>(e)) {
            ai->baseSlot = gv->slot;
            ai->baseGlobal = true;
          }
          if (auto* lv = dynamic_cast<LocalVar*>(idx)) ai->indexSlot = lv->slot;
          if (auto* gv = dynamic_cast<GlobalVar*>(idx)) {
            ai->indexSlot = gv->slot;
            ai->indexGlobal = true;
          }
          if (!idx->type->isOrdinal()) error("Ordinal index expected", it);
          ai->index = idx;
          e = ai;
        } else if (k == TypeKind::ConstArray) {
          // Indexing a const array yields a value of the variant-record type, with the index
          // coerced to Int64.
          ConstArrayItem* item = program_->expr<ConstArrayItem>(it.line, it.column, varRecType());
          item->base = e;
          item->index = coerce(idx, BuiltinTypes::instance().int64, it);
          e = item;
        } else if (k == TypeKind::Class && scriptClass(e->type->classInfo) &&
                   scriptClass(e->type->classInfo)->defaultProperty()) {
          e = scriptPropertyAccess(e, scriptClass(e->type->classInfo)->defaultProperty(), {idx}, it);
        } else if (k == TypeKind::Class) {
          const Member* m = e->type->classInfo->defaultProperty();
          if (!m) error("Class has no default property", it);
          PropertyExpr* p = program_->expr<PropertyExpr>(it.line, it.column, m->result);
          p->object = e;
          p->member = m;
          p->index = coerce(idx, m->params[0].type, it);
          e = p;
        } else {
          error("Array, string or object expected before '['", t);
        }
      } while (accept(Tok::Comma));
      expect(Tok::RBracket, "]");
    } else if (t.kind == Tok::Caret) {
      // `^` is accepted and skipped; the expression passes through unchanged.
      next();
    } else if (t.kind == Tok::LParen && e->type->kind == TypeKind::Procedural) {
      e = procCall(e, parseArgs(), t);
    } else {
      return e;
    }
  }
}

Expr* Compiler::memberAccess(Expr* object, const Token& nt) {
  ClassInfo* cls = object->type->classInfo;
  // Script class members take precedence over library members of the same name.
  if (Expr* e = scriptMemberAccess(object, cls, nt)) return e;
  const Member* m = cls->find(nt.text);
  if (!m) error(QString("Unknown member '%1' of %2").arg(nt.spelling, cls->name), nt);
  if (m->kind == Member::Kind::Method) {
    MethodCallExpr* mc =
        program_->expr<MethodCallExpr>(nt.line, nt.column, m->result ? m->result : BuiltinTypes::instance().voidType);
    mc->object = object;
    mc->member = m;
    std::vector<Expr*> args = parseArgs();
    // Library methods require an exact argument count. Any untyped parameter marks the whole call,
    // and its argument is checked but never coerced.
    if (args.size() != m->params.size()) error(QString("Wrong number of arguments for %1").arg(m->name), nt);
    for (size_t k = 0; k < args.size(); ++k) {
      if (m->params[k].untyped) {
        checkUntypedBuffer(args[k], nt);
        mc->untyped = true;
      } else
        args[k] = coerce(args[k], m->params[k].type, nt);
    }
    mc->args = args;
    return mc;
  }
  if (m->kind == Member::Kind::Property) {
    PropertyExpr* p = program_->expr<PropertyExpr>(nt.line, nt.column, m->result);
    p->object = object;
    p->member = m;
    if (!m->params.empty()) {
      expect(Tok::LBracket, "[");
      const Token& it = peek();
      p->index = coerce(parseExpr(), m->params[0].type, it);
      // A second index is parsed only when the property declares two parameters, each coerced to
      // its own parameter type.
      if (m->params.size() > 1) {  // two indexes (Canvas.Pixels[x, y])
        expect(Tok::Comma, ",");
        const Token& it2 = peek();
        p->index2 = coerce(parseExpr(), m->params[1].type, it2);
      }
      expect(Tok::RBracket, "]");
    }
    return p;
  }
  error(QString("'%1' cannot be called on an object").arg(m->name), nt);
}

// A buffer passed untyped: a variable of a simple type or a string, or `s[i]` of a string
// variable (the text from that character on).
void Compiler::checkUntypedBuffer(Expr* arg, const Token& at) {
  Expr* storage = arg;
  // For `s[i]`, the string variable s must be assignable, not the character expression.
  if (auto* si = dynamic_cast<StringIndex*>(arg)) storage = si->base;
  const TypeKind k = storage->type->kind;
  const bool simple = storage->type->isOrdinal() || k == TypeKind::Float || k == TypeKind::String;
  if (!storage->assignable() || !simple)
    error("Untyped buffer must be a variable of a simple type, a string or a string's character", at);
}

void Compiler::checkArgs(const std::vector<ParamInfo>& params, std::vector<Expr*>& args, const QString& name,
                         const Token& at) {
  if (args.size() != params.size())
    error(QString("Wrong number of arguments for '%1': %2 expected, %3 given")
              .arg(name)
              .arg(params.size())
              .arg(args.size()),
          at);
  for (size_t k = 0; k < args.size(); ++k) {
    const ParamInfo& p = params[k];
    if (p.byRef) {
      if (!args[k]->assignable()) error(QString("Variable required for parameter '%1'").arg(p.name), at);
      Type* a = args[k]->type;
      // A var argument must have the parameter's type, or share its kind as a string or as an
      // integer of equal width. For example, a 64-bit subrange variable passes to a 64-bit integer
      // parameter, but not to a narrower one.
      bool same =
          a == p.type || (a->kind == p.type->kind &&
                          (a->kind == TypeKind::String || (a->kind == TypeKind::Integer && a->bits == p.type->bits)));
      // A static array passed to a `var` open array: the routine works on its elements.
      if (p.type->openArray && (a->kind == TypeKind::StaticArray || a->kind == TypeKind::DynArray) &&
          a->element == p.type->element)
        same = true;
      if (!same) error(QString("Types of actual and formal var parameters must be identical ('%1')").arg(p.name), at);
    } else {
      // Value parameters are coerced, so conversion errors report the call's position.
      args[k] = coerce(args[k], p.type, at);
    }
  }
}

Expr* Compiler::callRoutine(Routine* r, std::vector<Expr*> args, const Token& at) {
  checkArgs(r->params, args, r->name, at);
  Type* rt = r->result ? r->result : BuiltinTypes::instance().voidType;
  if (r->kind == Routine::Kind::Host) {
    HostCallExpr* h = program_->expr<HostCallExpr>(at.line, at.column, rt);
    h->routine = r;
    h->args = std::move(args);
    // varArgs is set when any parameter is by reference, which tells the host call to write
    // results back.
    h->varArgs = std::any_of(r->params.begin(), r->params.end(), [](const ParamInfo& p) { return p.byRef; });
    return h;
  }
  if (r->kind == Routine::Kind::External) {
    ExternalCallExpr* x = program_->expr<ExternalCallExpr>(at.line, at.column, rt);
    x->routine = r;
    x->args = std::move(args);
    return x;
  }
  CallExpr* c = program_->expr<CallExpr>(at.line, at.column, rt);
  c->routine = r;
  c->args = std::move(args);
  // A nested routine gets the frame of the routine it is declared in: the caller's own
  // frame, or one the caller reaches through its static links.
  if (r->parent) c->linkPath = linkPath(currentRoutine_->depth - r->parent->depth);
  return c;
}

ClassInfo* Compiler::expectClassName() {
  const Token& t = peek();
  Type* type = at(Tok::Ident) ? namedType(t.text) : nullptr;
  // The name must denote a class type; the token is consumed only after that check.
  if (!type || type->kind != TypeKind::Class) error(QString("Class type expected but '%1' found").arg(t.text), t);
  next();
  return type->classInfo;
}

}  // namespace zorva::scripting
