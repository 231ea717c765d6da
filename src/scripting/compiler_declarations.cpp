// Declarations: the const, type and var sections and the types they name.
#include "scripting/compiler.h"

#include "scripting/class_nodes.h"
#include "scripting/operator_nodes.h"

#include <functional>

namespace zorva::scripting {

namespace {
// The cap on the bytes a typed constant or an initialised variable may take when the compiler
// builds it: 16 << 20, which is 16 * 1048576 = 16777216 bytes.
constexpr int64_t kMaxConstantBytes = int64_t{16} << 20;
}  // namespace

// Parses declaration sections in any order and any number, stopping at the first token that starts
// none of them. The global flag is passed on only to var sections; const, type and routine
// sections decide their own placement.
void Compiler::parseDeclarations(bool global) {
  for (;;) {
    if (acceptKeyword("const"))
      parseConstSection();
    else if (acceptKeyword("type"))
      parseTypeSection();
    else if (acceptKeyword("var"))
      parseVarSection(global);
    else if (atKeyword("procedure") || atKeyword("function")) {
      // next() consumes the procedure or function keyword, and its text tells parseRoutine whether
      // a result type follows.
      bool isFunction = next().text == "function";
      parseRoutine(isFunction);
    } else if (atMethodKeyword())
      parseMethodKeyword();
    else
      break;
  }
}

// Raises a compile error unless the expression was already folded into a ConstExpr. The
// static_cast relies on isConstant() being true only for that node kind.
Value Compiler::constValue(Expr* e, const Token& at) {
  if (!e->isConstant()) error("Constant expression expected", at);
  return static_cast<ConstExpr*>(e)->value;
}

void Compiler::parseConstSection() {
  // Each entry is either `Name: Type = initial` (typed) or `Name = expr` (plain). The loop ends at
  // the first non-identifier or method keyword, which leaves that token for parseDeclarations.
  while (at(Tok::Ident) && !atMethodKeyword()) {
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
        // With currentRoutine_ cleared, allocSlot hands out a global slot and sets s.global
        // through the pointer. The routine is restored at once, so the rest of the body still
        // parses in its own scope.
        currentRoutine_ = nullptr;
        s.slot = allocSlot(t, &s.global);
        currentRoutine_ = routine;
      }
      // The constant is built here, outside any run's budget: its size is what the source
      // lists, so a type far larger than that is refused.
      if (initialBytes(t) > kMaxConstantBytes) error("Constant is too large", nameTok);
      Value init;
      // The value starts as the type's default and parseInitialValue overwrites only what the
      // source lists. Record fields the source never names keep their defaults.
      initValue(t, init, nullptr);
      parseInitialValue(t, init);
      // The slot and the finished value go to constInits, to be stored before the run. declare
      // comes only after the initial value is parsed, so that value cannot name the constant
      // itself.
      program_->constInits.push_back({s.slot, t, init});
      declare(s, nameTok);
    } else {
      expect(Tok::Eq, "=");
      const Token& et = peek();
      Expr* e = parseExpr();
      // A bracket list parses as a BracketExpr whose type is a set, or a const array when an item
      // is not ordinal. Only the set form is allowed here. Coercing it to its own type settles it,
      // and constValue below still requires the result to be constant.
      if (dynamic_cast<BracketExpr*>(e)) {  // a set constant: const Digits = ['0'..'9'];
        if (e->type->kind != TypeKind::Set) error("Constant expression expected", et);
        e = coerce(e, e->type, et);
      }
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

// The value of a typed constant or an initialised variable: an expression, or for static
// arrays `(a, b, ...)` and for records `(Field: value; ...)`, nested as the type is.
void Compiler::parseInitialValue(Type* t, Value& v) {
  // Takes the list form only when the type is a static array and `(` follows. It requires exactly
  // as many comma-separated items as v.agg holds. Too few fails at the missing comma; too many
  // fails at the missing `)`. Example: `array[1..3] of Integer = (1, 2, 3)`.
  if (t->kind == TypeKind::StaticArray && at(Tok::LParen)) {
    next();
    for (size_t k = 0; k < v.agg->size(); ++k) {
      if (k > 0) expect(Tok::Comma, ",");
      // A compact aggregate holds raw cells instead of Values. Each element is parsed into a
      // temporary, and only its integer part is copied into the cell.
      if (!v.agg->compact) {
        parseInitialValue(t->element, v.agg->items[k]);
        continue;
      }
      Value element;
      parseInitialValue(t->element, element);
      v.agg->cells[k].i = element.i;
    }
    expect(Tok::RParen, ")");
    return;
  }
  if (t->kind == TypeKind::Record && at(Tok::LParen)) {
    next();
    // Fields may come in any order, separated by semicolons. A semicolon before `)` is accepted
    // because the loop rechecks for `)` first.
    while (!at(Tok::RParen)) {
      const Token& ft = peek();
      const int field = t->fieldIndex(expectIdent());
      if (field < 0) error(QString("Unknown field '%1'").arg(ft.spelling), ft);
      expect(Tok::Colon, ":");
      parseInitialValue(t->fields[static_cast<size_t>(field)].type, v.agg->items[static_cast<size_t>(field)]);
      if (!accept(Tok::Semicolon)) break;
    }
    expect(Tok::RParen, ")");
    return;
  }
  const Token& et = peek();
  // Every other case is a single expression coerced to t and read as a constant. That includes an
  // array or record type written without parentheses, and each leaf of the nested lists above.
  Expr* e = coerce(parseExpr(), t, et);
  assignValue(t, v, constValue(e, et), nullptr);
}

void Compiler::parseTypeSection() {
  while (at(Tok::Ident) && !atMethodKeyword()) {
    const Token nameTok = next();
    expect(Tok::Eq, "=");
    // `class` is matched by an identifier's text, not as a keyword. parseClassType consumes it
    // along with the body.
    if (at(Tok::Ident) && peek().text == "class") {
      parseClassType(nameTok);
      expect(Tok::Semicolon, ";");
      continue;
    }
    if (atKeyword("record")) {
      // Named before its body, so its methods can take and return it.
      next();
      Symbol s;
      s.kind = Symbol::Kind::TypeName;
      s.name = nameTok.text;
      // declare runs before parseRecord, so field and method types inside the body can refer to
      // this record by name.
      s.type = newType(TypeKind::Record, nameTok.spelling);
      declare(s, nameTok);
      parseRecord(s.type);
      expect(Tok::Semicolon, ";");
      continue;
    }
    Type* t = parseType();
    if (t->kind == TypeKind::Procedural && t->name.isEmpty()) {
      // The script's name goes on a copy (the type may be one a class library shares).
      Type* named = newType(TypeKind::Procedural, QString());
      *named = *t;
      // Without this copy, the name assignment below would write the script's name into the shared
      // type.
      t = named;
    }
    // Only unnamed types take the declared name. `type TMy = Integer;` leaves the builtin's name
    // as it is and adds only an alias symbol.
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
  while (at(Tok::Ident) && !atMethodKeyword()) {
    // In `a, b, c: T = init`, all names share one Type, and the initial value is parsed once. For
    // example, `var a, b: Integer = 5;` gives both a and b the value 5.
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
      if (initialBytes(t) > kMaxConstantBytes) error("Initial value is too large");
      initValue(t, init, nullptr);
      parseInitialValue(t, init);
      hasInit = true;
    }
    for (const Token& n : names) {
      Symbol s;
      s.kind = Symbol::Kind::Var;
      s.name = n.text;
      s.type = t;
      // allocSlot chooses a global or local slot by currentRoutine_. Locals record their routine's
      // depth, which varExpr compares to count static-link hops.
      s.slot = allocSlot(t, &s.global);
      if (!s.global) s.depth = currentRoutine_->depth;
      declare(s, n);
      // Globals' initial values join the program's constInits. Locals' initial values are kept on
      // their routine's localInits list.
      if (hasInit && s.global) program_->constInits.push_back({s.slot, t, init});
      if (hasInit && !s.global) currentRoutine_->localInits.push_back({s.slot, t, init});
    }
    expect(Tok::Semicolon, ";");
  }
}

// ---- types --------------------------------------------------------------------------------

Type* Compiler::parseType() {
  const Token& t = peek();
  const BuiltinTypes& bt = BuiltinTypes::instance();
  if (atKeyword("array")) {
    next();
    // With brackets this is a static array; without them it is a dynamic `array of T`.
    if (accept(Tok::LBracket)) {
      std::vector<Type*> dims;
      do {
        const Token& it = peek();
        Type* dim = newType(TypeKind::StaticArray, QString());
        Type* named = at(Tok::Ident) ? namedType(peek().text) : nullptr;
        // A named ordinal type serves as the whole index range (`array[Boolean] of ...`), unless
        // `..` follows the name. In that case the name begins a subrange of constants.
        if (named && named->isOrdinal() && peek(1).kind != Tok::DotDot) {
          next();
          dim->indexType = named;
          // An integer type used as an index always starts at 0, and one wider than 16 bits is
          // refused. Other ordinal types keep their own low and high bounds.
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
        // A span over ten million is refused. `[0..10000000]` has a span of exactly 10000000, so
        // it is accepted with 10000001 elements; `[0..10000001]` is refused.
        if (dim->high < dim->low || dim->high - dim->low > 10'000'000) error("Invalid array range", it);
        dims.push_back(dim);
      } while (accept(Tok::Comma));
      expect(Tok::RBracket, "]");
      expectKeyword("of");
      Type* elem = parseType();
      // The dimensions are chained from the last one outward. `array[1..2, 0..3] of Char` becomes
      // array[1..2] of array[0..3] of Char, and the outermost type is returned.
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
  // Packed records, arrays and sets are stored like the others.
  if (atDirective("packed") && peek(1).kind == Tok::Keyword &&
      (peek(1).text == "record" || peek(1).text == "array" || peek(1).text == "set")) {
    // `packed` is skipped, and the type after it parses as usual.
    next();
    return parseType();
  }
  if (atKeyword("procedure") || atKeyword("function")) return parseProceduralType(next().text == "function");
  if (atKeyword("set")) {
    next();
    expectKeyword("of");
    const Token& et = peek();
    Type* elem = parseType();
    // Elements must be ordinals within 0..255. For example, `set of 0..300` is refused because its
    // high bound is 300.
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
    // The extreme start values let the first member set both bounds.
    e->low = INT64_MAX;
    e->high = INT64_MIN;
    std::vector<Symbol> members;
    do {
      const Token nameTok = peek();
      QString n = expectIdent();
      e->enumNames << nameTok.spelling;
      if (accept(Tok::Eq)) {  // an explicit value: (a = 1, b = 5); the next one counts on
        const Token& vt = peek();
        Expr* v = parseExpr();
        if (!v->type->isOrdinal()) error("Ordinal constant expected", vt);
        const int64_t value = constValue(v, vt).i;
        // Explicit values may not fall below the running counter; the first member is exempt. In
        // `(a = 1, b = 5, c = 3)`, k is 6 when c is reached, so c is refused. `(a, b = 1)` passes,
        // since a takes 0, k becomes 1, and b = 1 is equal to k.
        if (value < k && !members.empty()) error("Enumeration values must ascend", vt);
        k = value;
      }
      Symbol s;
      s.kind = Symbol::Kind::Const;
      s.name = n;
      s.type = e;
      s.constValue = Value::ofInt(k);
      // A member without `=` takes one more than the previous member. `(a, b = 5, c)` gives 0, 5
      // and 6, and the bounds become low 0, high 6.
      e->enumValues.push_back(k);
      e->low = std::min(e->low, k);
      e->high = std::max(e->high, k);
      ++k;
      members.push_back(s);
      // Each member is declared as it is parsed, so a later member's explicit value can name an
      // earlier one.
      declare(s, nameTok);
    } while (accept(Tok::Comma));
    expect(Tok::RParen, ")");
    return e;
  }
  if (at(Tok::Caret)) {
    next();
    // The pointed-to type is parsed and then dropped. Every pointer type is the single builtin
    // pointer type.
    parseType();
    return bt.pointer;
  }
  // A name followed by `..` is not a type. It is the first constant of a subrange and falls
  // through to the code below.
  if (at(Tok::Ident) && peek(1).kind != Tok::DotDot) {
    Type* named = namedType(peek().text);
    if (!named) error(QString("Unknown type '%1'").arg(peek().spelling));
    next();
    // A named string type followed by `[` becomes a length-limited string, like `string[N]`.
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
  // Both bounds must fold to constants. The low bound's type decides the subrange's kind, and
  // errors point at the first token.
  Value lo = constValue(loExpr, t);
  Type* loType = loExpr->type;
  expect(Tok::DotDot, "..");
  Value hi = constValue(parseSimple(), t);
  if (!loType->isOrdinal()) error("Ordinal subrange expected", t);
  if (hi.i < lo.i) error("Invalid subrange", t);
  // Non-integer subranges copy their base type with the name cleared, so enum names and values
  // carry over. For example, `'a'..'z'` yields a Char type with low 97 and high 122.
  if (loType->kind != TypeKind::Integer) {
    Type* r = newType(loType->kind, QString());
    *r = *loType;
    r->name.clear();
    r->low = lo.i;
    r->high = hi.i;
    return r;
  }
  // Every integer subrange becomes a 64-bit integer type. For example, `1..10` gives bits 64, low
  // 1 and high 10.
  Type* r = newType(TypeKind::Integer, QString());
  r->bits = 64;
  r->low = lo.i;
  r->high = hi.i;
  return r;
}

// `a, b, c`: the names of a field, variable or parameter list.
std::vector<Token> Compiler::parseNameList() {
  std::vector<Token> names;
  do {
    // The token is taken before expectIdent consumes it, so each name keeps its position for
    // duplicate-field errors.
    names.push_back(peek());
    expectIdent();
  } while (accept(Tok::Comma));
  return names;
}

Type* Compiler::parseRecord(Type* into) {
  // When `into` is given, the record already declared by parseTypeSection is filled in place.
  Type* r = into ? into : newType(TypeKind::Record, QString());
  while (!atKeyword("end")) {
    // parseRecordMember consumes any member it recognises; everything else is read as a field list
    // `a, b: T`.
    if (parseRecordMember(r)) continue;
    const std::vector<Token> names = parseNameList();
    expect(Tok::Colon, ":");
    const Token& ftTok = peek();
    Type* ft = parseType();
    // A record named before its body cannot hold itself (only through a dynamic array).
    const std::function<bool(const Type*)> holds = [&](const Type* t) {
      if (t == r) return true;
      if (t->kind == TypeKind::StaticArray) return holds(t->element);
      if (t->kind == TypeKind::Record) return std::any_of(t->fields.begin(), t->fields.end(), [&](const Field& f) { return holds(f.type); });
      return false;
    };
    if (holds(ft)) error("A record cannot contain itself", ftTok);
    for (const Token& n : names) {
      // The check covers all earlier fields, including names earlier in the same list, so `a, a:
      // Integer` is refused.
      if (r->fieldIndex(n.text) >= 0) error("Duplicate field '" + n.spelling + "'", n);
      r->fields.push_back({n.text, ft});
    }
    // A semicolon is optional after the last field before `end`.
    if (!accept(Tok::Semicolon)) break;
  }
  expectKeyword("end");
  return r;
}

// `string[N]`: a text of at most N characters; what is stored in it is cut to N.
Type* Compiler::parseShortString() {
  // t is the `[` token, consumed here; nt is the first token of the length expression.
  const Token& t = next();
  const Token& nt = peek();
  const int64_t n = constValue(parseExpr(), nt).i;
  expect(Tok::RBracket, "]");
  if (n < 1 || n > 255) error("String length must be a value from 1 to 255", t);
  Type* type = newType(TypeKind::String, "ShortString");
  // The maximum length is stored in high. For example, `string[20]` gives high 20.
  type->high = n;
  return type;
}

}  // namespace zorva::scripting
