/*
 * Type-checks binary operators and value conversions, building expression nodes specialised by
 * operand type. Compiler::binary classifies both operands, maps the token or keyword to an Op, and
 * builds integer, float, string, set, Boolean or object nodes, folding the result when both
 * operands are constants. The helpers in the anonymous namespace turn a runtime Op into the
 * matching template instantiation. intNode further picks forms for variable and constant operands.
 * assignCompatible decides whether a source type may be stored into a target type. coerce returns
 * an expression of the target type, inserting conversions or reporting an error, and both binary
 * and the statement parser call it.
 */
#include "scripting/class_nodes.h"
#include "scripting/compiler.h"
#include "scripting/operator_nodes.h"
#include "scripting/procedural.h"

namespace zorva::scripting {

namespace {

// Any token that is not relational maps to Ge, so binary calls this only after isRel.
Op relOp(Tok t) {
  switch (t) {
    case Tok::Eq: return Op::Eq;
    case Tok::Ne: return Op::Ne;
    case Tok::Lt: return Op::Lt;
    case Tok::Le: return Op::Le;
    case Tok::Gt: return Op::Gt;
    default: return Op::Ge;
  }
}

// Only the ordering operators get unsigned forms; Eq and Ne pass through unchanged.
Op unsignedRelOp(Op op) {
  switch (op) {
    case Op::Lt: return Op::ULt;
    case Op::Le: return Op::ULe;
    case Op::Gt: return Op::UGt;
    case Op::Ge: return Op::UGe;
    default: return op;
  }
}

bool isRel(Tok t) {
  return t == Tok::Eq || t == Tok::Ne || t == Tok::Lt || t == Tok::Le || t == Tok::Gt || t == Tok::Ge;
}

bool isInt(const Type* t) { return t->kind == TypeKind::Integer; }

// An unsigned 64-bit operand gives uint64. Any other 64-bit operand, or an unsigned 32-bit one,
// gives int64. Everything else gives Integer, so an unsigned 32-bit plus an Integer is computed as
// int64.
Type* intResult(const Type* a, const Type* b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  if (isUnsigned64(a) || isUnsigned64(b)) return bt.uint64;
  if (a->bits == 64 || b->bits == 64 || (a->isUnsigned && a->bits == 32) || (b->isUnsigned && b->bits == 32))
    return bt.int64;
  return bt.integer;
}

// Only the four arithmetic operators are built; any other op gives null.
template <template <Op> class Node>
Expr* arith(Program& p, Op op, Expr* a, Expr* b, Type* type, const Token& t) {
  auto build = [&](auto* n) {
    n->a = a;
    n->b = b;
    return static_cast<Expr*>(n);
  };
  switch (op) {
    case Op::Add: return build(p.expr<Node<Op::Add>>(t.line, t.column, type));
    case Op::Sub: return build(p.expr<Node<Op::Sub>>(t.line, t.column, type));
    case Op::Mul: return build(p.expr<Node<Op::Mul>>(t.line, t.column, type));
    case Op::Div: return build(p.expr<Node<Op::Div>>(t.line, t.column, type));
    default: return nullptr;
  }
}

// `slot op b`, where `b` is a variable of the same frame when `bVar` is not null.
template <Op op, bool global, class Var>
Expr* varOp(Program& p, int slot, Var* bVar, Expr* b, Type* type, const Token& t) {
  // When b is a variable of the same frame, the node reads both slots directly; otherwise b stays
  // a general expression.
  if (bVar) {
    auto* n = p.expr<IntVarVar<op, global>>(t.line, t.column, type);
    n->slotA = slot;
    n->slotB = bVar->slot;
    return n;
  }
  auto* n = p.expr<IntVarExpr<op, global>>(t.line, t.column, type);
  n->slot = slot;
  n->b = b;
  return n;
}

// A constant right side with a non-constant left gives a node holding k, specialised further when
// a is a local or global. Otherwise a variable left side goes to varOp, and anything else to the
// generic IntBinary. A constant on the left, as in `1 - x`, gets no constant form.
template <Op op>
Expr* intNode(Program& p, Expr* a, Expr* b, Type* type, const Token& t) {
  if (b->isConstant() && !a->isConstant()) {
    const int64_t k = static_cast<ConstExpr*>(b)->value.i;
    if (auto* lv = dynamic_cast<LocalVar*>(a)) {
      auto* n = p.expr<IntVarConst<op, false>>(t.line, t.column, type);
      n->slot = lv->slot;
      n->k = k;
      return n;
    }
    if (auto* gv = dynamic_cast<GlobalVar*>(a)) {
      auto* n = p.expr<IntVarConst<op, true>>(t.line, t.column, type);
      n->slot = gv->slot;
      n->k = k;
      return n;
    }
    auto* n = p.expr<IntBinaryConst<op>>(t.line, t.column, type);
    n->a = a;
    n->k = k;
    return n;
  }
  if (auto* lv = dynamic_cast<LocalVar*>(a)) return varOp<op, false>(p, lv->slot, dynamic_cast<LocalVar*>(b), b, type, t);
  if (auto* gv = dynamic_cast<GlobalVar*>(a)) return varOp<op, true>(p, gv->slot, dynamic_cast<GlobalVar*>(b), b, type, t);
  auto* n = p.expr<IntBinary<op>>(t.line, t.column, type);
  n->a = a;
  n->b = b;
  return n;
}

// Unlisted ops fall to Ge, like relOp.
Expr* intOp(Program& p, Op op, Expr* a, Expr* b, Type* type, const Token& t) {
  switch (op) {
    case Op::Add: return intNode<Op::Add>(p, a, b, type, t);
    case Op::Sub: return intNode<Op::Sub>(p, a, b, type, t);
    case Op::Mul: return intNode<Op::Mul>(p, a, b, type, t);
    case Op::IntDiv: return intNode<Op::IntDiv>(p, a, b, type, t);
    case Op::Mod: return intNode<Op::Mod>(p, a, b, type, t);
    case Op::And: return intNode<Op::And>(p, a, b, type, t);
    case Op::Or: return intNode<Op::Or>(p, a, b, type, t);
    case Op::Xor: return intNode<Op::Xor>(p, a, b, type, t);
    case Op::Shl: return intNode<Op::Shl>(p, a, b, type, t);
    case Op::Shr: return intNode<Op::Shr>(p, a, b, type, t);
    case Op::Eq: return intNode<Op::Eq>(p, a, b, type, t);
    case Op::Ne: return intNode<Op::Ne>(p, a, b, type, t);
    case Op::Lt: return intNode<Op::Lt>(p, a, b, type, t);
    case Op::Le: return intNode<Op::Le>(p, a, b, type, t);
    case Op::Gt: return intNode<Op::Gt>(p, a, b, type, t);
    case Op::ULt: return intNode<Op::ULt>(p, a, b, type, t);
    case Op::ULe: return intNode<Op::ULe>(p, a, b, type, t);
    case Op::UGt: return intNode<Op::UGt>(p, a, b, type, t);
    case Op::UGe: return intNode<Op::UGe>(p, a, b, type, t);
    default: return intNode<Op::Ge>(p, a, b, type, t);
  }
}

// binary passes only the six results of relOp here, so the unsigned ops need no case.
template <template <Op> class Node>
Expr* compare(Program& p, Op op, Expr* a, Expr* b, Type* type, const Token& t) {
  auto build = [&](auto* n) {
    n->a = a;
    n->b = b;
    return static_cast<Expr*>(n);
  };
  switch (op) {
    case Op::Eq: return build(p.expr<Node<Op::Eq>>(t.line, t.column, type));
    case Op::Ne: return build(p.expr<Node<Op::Ne>>(t.line, t.column, type));
    case Op::Lt: return build(p.expr<Node<Op::Lt>>(t.line, t.column, type));
    case Op::Le: return build(p.expr<Node<Op::Le>>(t.line, t.column, type));
    case Op::Gt: return build(p.expr<Node<Op::Gt>>(t.line, t.column, type));
    default: return build(p.expr<Node<Op::Ge>>(t.line, t.column, type));
  }
}

}  // namespace

// tok selects the operator, or word when tok is a keyword such as div, mod or in. The checks run
// in a fixed order and the first match builds the node: bracket lists, `in`, the relational
// operators, then the arithmetic and logical operators.
Expr* Compiler::binary(Tok tok, const QString& word, Expr* a, Expr* b, const Token& t) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  // Lists in brackets take the set type of the other side, or their own.
  const bool bracketA = dynamic_cast<BracketExpr*>(a) != nullptr;
  const bool bracketB = dynamic_cast<BracketExpr*>(b) != nullptr;
  // A bracket list opposite a set takes that set's type, so `[1, 2] = s` compares sets of one
  // type. When both sides are brackets, each keeps its own type.
  if (bracketA && !bracketB && b->type && b->type->kind == TypeKind::Set)
    a = coerce(a, b->type, t);
  else if (bracketA)
    a = coerce(a, a->type, t);
  if (bracketB && !bracketA && a->type && a->type->kind == TypeKind::Set)
    b = coerce(b, a->type, t);
  else if (bracketB)
    b = coerce(b, b->type, t);
  Type* ta = a->type;
  Type* tb = b->type;
  if (!ta || !tb || ta->kind == TypeKind::Void || tb->kind == TypeKind::Void) error("Expression has no value", t);
  const bool constant = a->isConstant() && b->isConstant();
  // Folding happens only when both operands are constants; ObjectCompare below is returned without
  // folding.
  auto done = [&](Expr* e) { return constant ? fold(e) : e; };
  auto mismatch = [&]() -> Expr* {
    error(QString("Operator '%1' cannot be applied to '%2' and '%3'").arg(t.text, typeName(ta), typeName(tb)), t);
  };
  Op op;
  // `in` needs an ordinal on the left and a set on the right. A constant set is copied into
  // InConstSet as a 256-bit mask, and a constant with no aggregate gives the empty mask.
  if (tok == Tok::Keyword && word == "in") {
    if (!ta->isOrdinal() || tb->kind != TypeKind::Set) mismatch();
    if (auto* c = dynamic_cast<ConstExpr*>(b)) {
      InConstSet* n = program_->expr<InConstSet>(t.line, t.column, bt.boolean);
      n->a = a;
      n->bits = c->value.agg ? c->value.agg->bits : std::bitset<256>();
      return done(n);
    }
    InSet* n = program_->expr<InSet>(t.line, t.column, bt.boolean);
    n->a = a;
    n->set = b;
    return done(n);
  }
  if (isRel(tok)) {
    op = relOp(tok);
    // Two integers compare unsigned when either is uint64, so `a < b` becomes ULt.
    if (isInt(ta) && isInt(tb)) {
      if (isUnsigned64(ta) || isUnsigned64(tb)) op = unsignedRelOp(op);
      return done(intOp(*program_, op, a, b, bt.boolean, t));
    }
    // A mix such as Integer with Float compares as floating point.
    if (ta->isNumeric() && tb->isNumeric()) return done(compare<FloatCompare>(*program_, op, a, b, bt.boolean, t));
    if (ta->kind == TypeKind::Char && tb->kind == TypeKind::Char)
      return done(intOp(*program_, op, a, b, bt.boolean, t));
    if (ta->isStringLike() && tb->isStringLike())
      return done(compare<StringCompare>(*program_, op, a, b, bt.boolean, t));
    // Other ordinals compare as integers only when their kinds match. Enums also need the same
    // name list, so values of two different enum types are rejected.
    if (ta->isOrdinal() && tb->isOrdinal() && ta->kind == tb->kind &&
        (ta->kind != TypeKind::Enum || ta->enumNames == tb->enumNames))
      return done(intOp(*program_, op, a, b, bt.boolean, t));
    bool objA = ta->kind == TypeKind::Class || ta->kind == TypeKind::Nil || ta->kind == TypeKind::Pointer;
    bool objB = tb->kind == TypeKind::Class || tb->kind == TypeKind::Nil || tb->kind == TypeKind::Pointer;
    // Procedural values compare with nil and with each other (the same routine).
    if (ta->kind == TypeKind::Procedural || tb->kind == TypeKind::Procedural) {
      // Once either side is procedural, only procedural values and nil count as comparable
      // objects.
      objA = ta->kind == TypeKind::Procedural || ta->kind == TypeKind::Nil;
      objB = tb->kind == TypeKind::Procedural || tb->kind == TypeKind::Nil;
    }
    // Objects, pointers, nil and procedural values support only = and <>.
    if (objA && objB && (op == Op::Eq || op == Op::Ne)) {
      ObjectCompare* n = program_->expr<ObjectCompare>(t.line, t.column, bt.boolean);
      n->a = a;
      n->b = b;
      n->equal = op == Op::Eq;
      return n;
    }
    // Sets support =, <> and the subset tests <= and >=; < and > on sets fall to mismatch.
    if (ta->kind == TypeKind::Set && tb->kind == TypeKind::Set &&
        (op == Op::Eq || op == Op::Ne || op == Op::Le || op == Op::Ge)) {
      SetBinary* n = program_->expr<SetBinary>(t.line, t.column, bt.boolean);
      n->op = op;
      n->a = a;
      n->b = b;
      return done(n);
    }
    mismatch();
  }
  switch (tok) {
    case Tok::Plus: op = Op::Add; break;
    case Tok::Minus: op = Op::Sub; break;
    case Tok::Star: op = Op::Mul; break;
    case Tok::Slash: op = Op::Div; break;
    default:
      // The remaining operators are told apart by their word, and any unlisted word ends up as
      // Shr.
      if (word == "div")
        op = Op::IntDiv;
      else if (word == "mod")
        op = Op::Mod;
      else if (word == "and")
        op = Op::And;
      else if (word == "or")
        op = Op::Or;
      else if (word == "xor")
        op = Op::Xor;
      else if (word == "shl")
        op = Op::Shl;
      else
        op = Op::Shr;
  }
  // The result is one flat Concat. A non-constant Concat on the left has its parts copied before b
  // is appended, so `a + b + c` has the parts [a, b, c]. This flat list is what makeAssign checks
  // to turn `s := s + x` into an append.
  if (op == Op::Add && ta->isStringLike() && tb->isStringLike()) {
    Concat* n = program_->expr<Concat>(t.line, t.column, bt.string);
    if (auto* left = dynamic_cast<Concat*>(a); left && !constant)
      n->parts = left->parts;
    else
      n->parts.push_back(a);
    n->parts.push_back(b);
    return done(n);
  }
  // Set union, difference and intersection take the left operand's type as their result.
  if (ta->kind == TypeKind::Set && tb->kind == TypeKind::Set && (op == Op::Add || op == Op::Sub || op == Op::Mul)) {
    SetBinary* n = program_->expr<SetBinary>(t.line, t.column, ta);
    n->op = op;
    n->a = a;
    n->b = b;
    return done(n);
  }
  // and, or and xor are logical on two Booleans and bitwise on two integers; a Boolean mixed with
  // an integer is an error.
  if (op == Op::And || op == Op::Or || op == Op::Xor) {
    if (ta->kind == TypeKind::Boolean && tb->kind == TypeKind::Boolean) {
      Expr* n = nullptr;
      if (op == Op::And) {
        auto* x = program_->expr<BoolAnd>(t.line, t.column, bt.boolean);
        x->a = a;
        x->b = b;
        n = x;
      } else if (op == Op::Or) {
        auto* x = program_->expr<BoolOr>(t.line, t.column, bt.boolean);
        x->a = a;
        x->b = b;
        n = x;
      } else {
        auto* x = program_->expr<BoolXor>(t.line, t.column, bt.boolean);
        x->a = a;
        x->b = b;
        n = x;
      }
      return done(n);
    }
    if (isInt(ta) && isInt(tb)) return done(intOp(*program_, op, a, b, intResult(ta, tb), t));
    mismatch();
  }
  if (op == Op::IntDiv || op == Op::Mod || op == Op::Shl || op == Op::Shr) {
    if (!isInt(ta) || !isInt(tb)) mismatch();
    // Constant shifts are worked out in 64 bits ($FFFF shl 32, -1 shr 1), as Free Pascal
    // folds them; the result is an Integer again when it fits one.
    if (constant && (op == Op::Shl || op == Op::Shr) && !isUnsigned64(ta)) {
      Expr* folded = fold(intOp(*program_, op, a, b, bt.int64, t));
      const int64_t v = static_cast<ConstExpr*>(folded)->value.i;
      // `1 shl 40` folds to 1099511627776 and keeps the Int64 type, while `1 shl 4` folds to 16,
      // which fits and is retyped as Integer.
      if (v >= INT32_MIN && v <= INT32_MAX) folded->type = bt.integer;
      return folded;
    }
    return done(intOp(*program_, op, a, b, intResult(ta, tb), t));
  }
  // The remaining operators need two numeric operands. `/` always yields a FloatBinary, so `7 / 2`
  // is floating point, while +, - and * on two integers stay integer.
  if (!ta->isNumeric() || !tb->isNumeric()) mismatch();
  if (op != Op::Div && isInt(ta) && isInt(tb)) return done(intOp(*program_, op, a, b, intResult(ta, tb), t));
  return done(arith<FloatBinary>(*program_, op, a, b, bt.flt, t));
}

// Each target kind lists the source kinds it accepts, and identical type objects always match.
// Integer takes any integer, Float any numeric type and String any string-like source. A class
// takes nil or a descendant, and a Pointer takes nil, pointers and classes. Sets match when either
// element type is missing or both have the same kind. Variant takes anything but Void.
bool Compiler::assignCompatible(Type* target, Type* source, Expr* e) const {
  (void)e;
  if (target == source) return true;
  switch (target->kind) {
    case TypeKind::Integer: return source->kind == TypeKind::Integer;
    case TypeKind::Float: return source->isNumeric();
    case TypeKind::String: return source->isStringLike();
    case TypeKind::Char: return source->kind == TypeKind::Char;
    case TypeKind::Boolean: return source->kind == TypeKind::Boolean;
    case TypeKind::Enum: return source->kind == TypeKind::Enum && source->enumNames == target->enumNames;
    case TypeKind::Class:
      return source->kind == TypeKind::Nil ||
             (source->kind == TypeKind::Class && source->classInfo->inheritsFrom(target->classInfo));
    case TypeKind::Pointer:
      return source->kind == TypeKind::Nil || source->kind == TypeKind::Pointer || source->kind == TypeKind::Class;
    case TypeKind::Set:
      return source->kind == TypeKind::Set && (source->element == nullptr || target->element == nullptr ||
                                               source->element->kind == target->element->kind);
    case TypeKind::DynArray:
      return source->kind == TypeKind::Nil || (source->kind == TypeKind::DynArray && source->element == target->element);
    case TypeKind::Variant: return source->kind != TypeKind::Void;
    case TypeKind::Procedural: return source->kind == TypeKind::Nil || sameSignature(target, source);
    default: return false;
  }
}

// Bracket lists are resolved by the target's kind: array of const or Variant builds an item list,
// a set builds a SetBuild, and a dynamic array coerces each item to its element type. Other values
// go through static-to-open array, procedural handling, Integer to Float, Char to String and a
// one-character constant to Char, in that order. Anything left must pass assignCompatible.
Expr* Compiler::coerce(Expr* e, Type* target, const Token& at, const char* context) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  Type* source = e->type;
  if (source && source->kind == TypeKind::Void) error("Expression has no value", at);
  if (auto* br = dynamic_cast<BracketExpr*>(e)) {
    if (target->kind == TypeKind::ConstArray || target->kind == TypeKind::Variant) {
      ArrayOfConstBuild* n = program_->expr<ArrayOfConstBuild>(br->line, br->column, bt.constArray);
      for (auto& item : br->items) {
        // Ranges such as `1..3` are rejected in an array of const, and every item must have a
        // value.
        if (item.second) error("Ranges are not allowed in an array of const", at);
        if (item.first->type->kind == TypeKind::Void) error("Expression has no value", at);
        n->items.push_back(item.first);
      }
      return n;
    }
    if (target->kind == TypeKind::Set) {
      SetBuild* n = program_->expr<SetBuild>(br->line, br->column, target);
      bool allConst = true;
      for (auto& item : br->items) {
        // Items must fit the element type, with any Integer kind accepted for an Integer element.
        // A set with no element type takes any item, and the set is folded only when every bound
        // is constant.
        Type* et = target->element;
        if (et && !assignCompatible(et, item.first->type, item.first) &&
            !(et->kind == TypeKind::Integer && item.first->type->kind == TypeKind::Integer))
          error(QString("Incompatible set element: '%1'").arg(typeName(item.first->type)), at);
        allConst = allConst && item.first->isConstant() && (!item.second || item.second->isConstant());
        n->ranges.emplace_back(item.first, item.second);
      }
      return allConst ? fold(n) : n;
    }
    if (target->kind == TypeKind::DynArray) {
      ArrayOfConstBuild* n = program_->expr<ArrayOfConstBuild>(br->line, br->column, target);
      for (auto& item : br->items) n->items.push_back(coerce(item.first, target->element, at));
      return n;
    }
    error(QString("Incompatible types: '%1' expected but a list found").arg(typeName(target)), at);
  }
  if (target->kind == TypeKind::ConstArray) {
    // An array-of-const target accepts only a bracketed list.
    error("An array of const expects a list in brackets", at);
  }
  if (target == source) return e;
  if (target->openArray && source->kind == TypeKind::StaticArray && source->element == target->element) {
    // A static array passed to an open array parameter: its elements, from index 0.
    StaticToOpenArray* n = program_->expr<StaticToOpenArray>(e->line, e->column, target);
    n->a = e;
    return n;
  }
  // For a procedural target, a value with another signature is rejected, and matching procedural
  // values and nil pass unchanged. For any other target except Pointer and Variant, an
  // argument-less function value is called and its result coerced again. So `x := F` with an
  // Integer F and a Float x gets an IntToFloat.
  if (target->kind == TypeKind::Procedural) {
    // A parameterless routine named where a procedural value is expected is the routine.
    if (auto* call = dynamic_cast<CallExpr*>(e); call && call->args.empty()) e = routineRef(call->routine, at);
    if (auto* call = dynamic_cast<HostCallExpr*>(e); call && call->args.empty()) e = routineRef(call->routine, at);
    source = e->type;
    if (source->kind == TypeKind::Procedural && !sameSignature(target, source))
      error(QString("Incompatible procedural types: '%1' does not match '%2'").arg(typeName(source), typeName(target)),
            at);
    if (source->kind == TypeKind::Procedural || source->kind == TypeKind::Nil) return e;
  } else if (source->kind == TypeKind::Procedural && source->fields.empty() && source->result &&
             target->kind != TypeKind::Pointer && target->kind != TypeKind::Variant) {
    // A parameterless function value where its result is expected is called (`n := F;`).
    return coerce(procCall(e, {}, at), target, at, context);
  }
  if (target->kind == TypeKind::Float && source->kind == TypeKind::Integer) {
    IntToFloat* n = program_->expr<IntToFloat>(e->line, e->column, target);
    n->a = e;
    // A constant operand is folded at once, so a literal 3 for a Float target becomes a constant.
    return e->isConstant() ? fold(n) : n;
  }
  if (target->kind == TypeKind::String && source->kind == TypeKind::Char) {
    CharToString* n = program_->expr<CharToString>(e->line, e->column, target);
    n->a = e;
    return e->isConstant() ? fold(n) : n;
  }
  if (target->kind == TypeKind::Char && source->kind == TypeKind::String && e->isConstant()) {
    const QString& s = static_cast<ConstExpr*>(e)->value.s;
    // A one-character constant such as 'a' becomes a Char constant holding its code unit. Longer
    // constants fall through and fail the compatibility check.
    if (s.size() == 1) return constant(target, Value::ofInt(s[0].unicode()), at);
  }
  if (target->kind == TypeKind::Variant) {
    if (source->kind == TypeKind::Char) return coerce(e, bt.string, at);
    RetypeExpr* r = program_->expr<RetypeExpr>(e->line, e->column, source);
    r->a = e;
    return e;
  }
  // With a context such as "condition" from if, while and repeat, the error names that context;
  // otherwise it names both types.
  if (!assignCompatible(target, source, e)) {
    if (context)
      error(QString("Boolean expression expected for the %1 but '%2' found").arg(context, typeName(source)), at);
    error(QString("Incompatible types: got '%1' expected '%2'").arg(typeName(source), typeName(target)), at);
  }
  return e;
}

}  // namespace zorva::scripting
