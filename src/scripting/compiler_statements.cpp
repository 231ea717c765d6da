/*
 * Parses Pascal-style statements into statement nodes, each created through stmtAt at the position
 * of a token. parseStatement looks at the current keyword or identifier and hands off to a
 * per-statement parser, and those parsers recurse through parseStatement and parseStatementList
 * for their bodies. Counters on the compiler carry context through the recursion: nesting_ bounds
 * the depth, loopDepth_ decides whether break and continue are legal, and exceptDepth_ decides
 * whether a bare raise is. scopes_ holds with-subjects and exception variables while their bodies
 * are parsed. Every kind of assignment ends in makeAssign, which picks a store node by the
 * target's type and storage.
 */
#include "scripting/compiler.h"

#include "scripting/class_nodes.h"
#include "scripting/operator_nodes.h"
#include "scripting/var_rec.h"

namespace zorva::scripting {

Block* Compiler::parseCompound() {
  const Token& t = peek();
  expectKeyword("begin");
  Block* b = parseStatementList("end");
  // The block was created at the first token after `begin`; its position is moved back to the
  // `begin` token itself.
  b->line = t.line;
  b->column = t.column;
  expectKeyword("end");
  return b;
}

// Collects statements up to term1 or the optional term2 but leaves that terminator for the caller
// to consume. Stray semicolons are skipped, so `begin ; ; x := 1 end` yields one statement, and
// EmptyStmt results are never stored. After each statement a terminator or a semicolon must
// follow, so a semicolon before the terminator is optional.
Block* Compiler::parseStatementList(const char* term1, const char* term2) {
  Block* b = stmtAt<Block>(peek());
  for (;;) {
    if (atKeyword(term1) || (term2 && atKeyword(term2))) break;
    if (accept(Tok::Semicolon)) continue;
    // Reaching the end of input first reports the awaited terminator in upper case as missing.
    if (at(Tok::End)) error(QString("'%1' expected but end of file found").arg(QString(term1).toUpper()));
    Stmt* st = parseStatement();
    if (!dynamic_cast<EmptyStmt*>(st)) b->body.push_back(st);
    if (atKeyword(term1) || (term2 && atKeyword(term2))) break;
    // Two statements with no separator between them are rejected here.
    if (!accept(Tok::Semicolon)) error(QString("';' expected but '%1' found").arg(peek().text));
  }
  return b;
}

Stmt* Compiler::parseStatement() {
  const Token& t = peek();
  // The limit of 400 bounds the parser's own recursion. The Leave guard decrements nesting_ when
  // this function is left, including through the early returns below.
  if (nesting_ >= 400) error("Program is nested too deeply", t);
  ++nesting_;
  struct Leave {
    int& n;
    ~Leave() { --n; }
  } leave{nesting_};
  if (t.kind == Tok::Keyword) {
    if (t.text == "begin") return parseCompound();
    if (t.text == "if") return parseIf();
    if (t.text == "while") return parseWhile();
    if (t.text == "repeat") return parseRepeat();
    if (t.text == "for") return parseFor();
    if (t.text == "case") return parseCase();
    if (t.text == "try") return parseTry();
    if (t.text == "raise") return parseRaise();
    if (t.text == "with") return parseWith();
    // These words mean an empty statement in front of them, as in `if c then else x := 1`; the
    // keyword itself is left for the caller.
    if (t.text == "end" || t.text == "else" || t.text == "until" || t.text == "except" || t.text == "finally")
      return emptyStatement(t);
    error(QString("Statement expected but '%1' found").arg(t.text));
  }
  if (t.kind == Tok::Ident) {
    // `exit` is a statement only while no symbol of that name is visible, so a user routine or
    // variable named exit still works.
    if (t.text == "exit" && !lookup("exit")) return parseExit();
    // `break` or `continue` followed by `:=` is treated as an ordinary identifier being assigned.
    if ((t.text == "break" || t.text == "continue") && peek(1).kind != Tok::Assign) {
      next();
      if (loopDepth_ == 0) error(QString("'%1' outside of a loop").arg(t.spelling), t);
      FlowStmt* f = stmtAt<FlowStmt>(t);
      f->flow = t.text == "break" ? Flow::Break : Flow::Continue;
      return f;
    }
    return parseAssignOrCall();
  }
  // A designator in parentheses can also begin an assignment or a call.
  if (t.kind == Tok::LParen) return parseAssignOrCall();
  if (t.kind == Tok::Semicolon) return emptyStatement(t);  // as in "while busy do ;"
  error(QString("Statement expected but '%1' found").arg(t.text));
}

// An empty statement takes no position, so the positions of run-time errors do not move.
Stmt* Compiler::emptyStatement(const Token& t) {
  EmptyStmt* s = program_->stmt<EmptyStmt>();
  s->line = t.line;
  s->column = t.column;
  s->proc = currentRoutine_ ? currentRoutine_->number : 0;
  return s;
}

// `exit` and `exit()` just leave the routine. `exit(v)` becomes a block that first stores v into
// the function result and then exits. The result is local slot 0, the same slot that
// parseAssignOrCall uses for the function-name assignment.
Stmt* Compiler::parseExit() {
  const Token& t = next();
  FlowStmt* f = stmtAt<FlowStmt>(t);
  f->flow = Flow::Exit;
  if (accept(Tok::LParen)) {
    if (!accept(Tok::RParen)) {
      // A value is rejected when there is no current routine or the routine has no result type.
      if (!currentRoutine_ || !currentRoutine_->result) error("Exit with a value is allowed only in a function", t);
      const Token& et = peek();
      Expr* value = parseExpr();
      expect(Tok::RParen, ")");
      LocalVar* res = program_->expr<LocalVar>(t.line, t.column, currentRoutine_->result);
      res->slot = 0;
      Block* b = stmtAt<Block>(t);
      b->body.push_back(makeAssign(res, value, et));
      b->body.push_back(f);
      return b;
    }
  }
  return f;
}

// Script properties go to assignScriptProperty before any check. Every other target must be
// assignable, and the value is coerced to the target's type so that each store node gets a
// matching value. Integer-like ordinals stored to a local or global get slot-based nodes with an
// IntWrap taken from the type. Array elements use AssignElement, and the remaining cases use
// generic nodes.
Stmt* Compiler::makeAssign(Expr* target, Expr* value, const Token& at) {
  if (auto* property = dynamic_cast<ScriptPropertyExpr*>(target)) return assignScriptProperty(property, value, at);
  if (!target->assignable()) error("Left side cannot be assigned to", at);
  value = coerce(value, target->type, at);
  switch (target->type->kind) {
    case TypeKind::Integer:
    case TypeKind::Boolean:
    case TypeKind::Char:
    case TypeKind::Enum: {
      if (auto* lv = dynamic_cast<LocalVar*>(target)) {
        AssignLocalInt* a = stmtAt<AssignLocalInt>(at);
        a->slot = lv->slot;
        a->wrap = IntWrap::of(target->type);
        a->e = value;
        return a;
      }
      if (auto* gv = dynamic_cast<GlobalVar*>(target)) {
        AssignGlobalInt* a = stmtAt<AssignGlobalInt>(at);
        a->slot = gv->slot;
        a->wrap = IntWrap::of(target->type);
        a->e = value;
        return a;
      }
      if (auto* element = dynamic_cast<ArrayIndex*>(target)) {
        AssignElement* a = stmtAt<AssignElement>(at);
        a->target = element;
        a->e = value;
        return a;
      }
      AssignOrdinal* a = stmtAt<AssignOrdinal>(at);
      a->target = target;
      a->e = value;
      return a;
    }
    case TypeKind::Float: {
      if (auto* element = dynamic_cast<ArrayIndex*>(target)) {
        AssignElement* a = stmtAt<AssignElement>(at);
        a->target = element;
        a->e = value;
        return a;
      }
      AssignFloat* a = stmtAt<AssignFloat>(at);
      a->target = target;
      a->e = value;
      return a;
    }
    case TypeKind::String: {
      if (target->type->high > 0) {  // string[N]
        // The value is wrapped in a ShortStringCut whose length is the declared maximum `high`,
        // for example 4 for a string[4].
        ShortStringCut* cut = program_->expr<ShortStringCut>(at.line, at.column, target->type);
        cut->a = value;
        cut->length = target->type->high;
        AssignString* a = stmtAt<AssignString>(at);
        a->target = target;
        a->e = cut;
        return a;
      }
      // `s := s + a + b` appends to s in place.
      auto sameVar = [&](Expr* e) {
        if (auto* l = dynamic_cast<LocalVar*>(e)) {
          auto* t = dynamic_cast<LocalVar*>(target);
          return t && t->slot == l->slot;
        }
        if (auto* g = dynamic_cast<GlobalVar*>(e)) {
          auto* t = dynamic_cast<GlobalVar*>(target);
          return t && t->slot == g->slot;
        }
        return false;
      };
      // Only the first part of the concatenation is compared with the target, and only when both
      // are locals or both are globals in the same slot. For `s := s + a + b` the parts are [s, a,
      // b] and AppendString receives [a, b]. `s := a + s` does not match and becomes a full
      // AssignString.
      if (auto* cat = dynamic_cast<Concat*>(value); cat && sameVar(cat->parts[0])) {
        AppendString* a = stmtAt<AppendString>(at);
        a->target = target;
        a->parts.assign(cat->parts.begin() + 1, cat->parts.end());
        return a;
      }
      AssignString* a = stmtAt<AssignString>(at);
      a->target = target;
      a->e = value;
      return a;
    }
    // Records, classes, arrays and any other kind use the generic AssignValue node.
    default: {
      AssignValue* a = stmtAt<AssignValue>(at);
      a->target = target;
      a->e = value;
      return a;
    }
  }
}

// Parses a designator first and then decides by the next token. `:=` makes an assignment, an
// operator glued to `=` makes a read-modify-write, and anything else requires the designator to be
// a call.
Stmt* Compiler::parseAssignOrCall() {
  const Token& t = peek();
  Expr* e = parseDesignator();
  if (at(Tok::Assign)) {
    const Token& at = next();
    // The function's own name on the left side is its result.
    if (auto* call = dynamic_cast<CallExpr*>(e);
        call && currentRoutine_ && call->routine == currentRoutine_ && call->args.empty() && currentRoutine_->result) {
      // Only an argument-less reference to the routine being compiled is redirected to result slot
      // 0; `F(1)` on the left is left as it is.
      LocalVar* res = program_->expr<LocalVar>(t.line, t.column, currentRoutine_->result);
      res->slot = 0;
      e = res;
    }
    // `s[i] := c` stores through the string's base, which must be assignable, and the value is
    // coerced to Char.
    if (auto* si = dynamic_cast<StringIndex*>(e)) {
      if (!si->base->assignable()) error("Left side cannot be assigned to", at);
      StrIndexAssign* a = stmtAt<StrIndexAssign>(at);
      a->target = si->base;
      a->index = si->index;
      a->e = coerce(parseExpr(), BuiltinTypes::instance().chr, at);
      return a;
    }
    // The value is parsed and coerced before the read-only check, so a type error in the value is
    // reported before the missing setter.
    if (auto* setter = dynamic_cast<PropertyExpr*>(e)) {
      const Token& vt = peek();
      Expr* value = coerce(parseExpr(), setter->type, vt);
      if (!setter->member->setter) error("Property '" + setter->member->name + "' is read-only", at);
      PropertySet* ps = stmtAt<PropertySet>(at);
      ps->property = setter;
      ps->value = value;
      return ps;
    }
    // The value's own token is kept so that errors point at the value, not at the `:=`.
    const Token& vt = peek();
    Expr* value = parseExpr();
    return makeAssign(e, value, vt);
  }
  // `x += y`, `-=`, `*=`, `/=`: x := x op y (the two characters written together).
  if ((at(Tok::Plus) || at(Tok::Minus) || at(Tok::Star) || at(Tok::Slash)) && peek(1).kind == Tok::Eq &&
      peek(1).line == peek().line && peek(1).column == peek().column + 1) {
    // Reached only when `=` sits on the same line in the very next column, so `x + = y` with a
    // space is not a compound assignment.
    const Token& opTok = next();
    next();
    const Token& vt = peek();
    // The right side is built by binary on the designator itself, so `x += y` follows the same
    // type rules as `x + y`. The same target node then serves as both the left operand and the
    // store target.
    Expr* value = binary(opTok.kind, opTok.text, e, parseExpr(), opTok);
    if (auto* setter = dynamic_cast<PropertyExpr*>(e)) {  // `Form.Width += 10`: read, then set
      if (!setter->member->setter) error("Property '" + setter->member->name + "' is read-only", opTok);
      PropertySet* ps = stmtAt<PropertySet>(opTok);
      ps->property = setter;
      ps->value = coerce(value, setter->type, vt);
      return ps;
    }
    return makeAssign(e, value, vt);
  }
  // A procedure call (possibly of a function, whose result is dropped).
  if (e->type && e->type->kind == TypeKind::Procedural) {
    // A bare routine reference, rather than a procedural variable, is reported as a call with the
    // wrong number of arguments.
    if (auto* ref = dynamic_cast<RoutineRef*>(e))
      error(QString("Wrong number of arguments for '%1'").arg(ref->value.proc->name), t);
    e = procCall(e, {}, t);  // `P;` calls a parameterless procedural value
  }
  // Anything that is not a call, such as a bare variable name, is rejected as a statement.
  if (!e->isCall()) error("Illegal expression: a statement must be an assignment or a call", t);
  ExprStmt* s = stmtAt<ExprStmt>(t);
  s->e = e;
  return s;
}

Stmt* Compiler::parseIf() {
  const Token& t = next();
  IfStmt* s = stmtAt<IfStmt>(t);
  const Token& ct = peek();
  // Passing "condition" makes coerce word its error as a Boolean expected for the condition. An
  // `else` binds to the nearest `if`, because the inner parseStatement consumes it first.
  s->cond = coerce(parseExpr(), BuiltinTypes::instance().boolean, ct, "condition");
  expectKeyword("then");
  s->thenS = parseStatement();
  if (acceptKeyword("else")) s->elseS = parseStatement();
  return s;
}

Stmt* Compiler::parseWhile() {
  const Token& t = next();
  WhileStmt* s = stmtAt<WhileStmt>(t);
  const Token& ct = peek();
  s->cond = coerce(parseExpr(), BuiltinTypes::instance().boolean, ct, "condition");
  expectKeyword("do");
  // Raising loopDepth_ around the body is what lets break and continue inside it pass the check in
  // parseStatement.
  ++loopDepth_;
  s->body = parseStatement();
  --loopDepth_;
  return s;
}

Stmt* Compiler::parseRepeat() {
  const Token& t = next();
  RepeatStmt* s = stmtAt<RepeatStmt>(t);
  ++loopDepth_;
  // The body is a statement list ended by `until`, so it needs no begin/end. loopDepth_ covers the
  // list but not the condition.
  s->body = parseStatementList("until");
  --loopDepth_;
  expectKeyword("until");
  const Token& ct = peek();
  s->cond = coerce(parseExpr(), BuiltinTypes::instance().boolean, ct, "condition");
  return s;
}

Stmt* Compiler::parseFor() {
  const Token& t = next();
  ForStmt* s = stmtAt<ForStmt>(t);
  const Token& vt = peek();
  Expr* var = parseDesignator();
  // Only a plain local, global or by-reference variable may be a counter. Such a variable followed
  // by `in` switches to the for-in form.
  const bool plainVariable =
      dynamic_cast<LocalVar*>(var) || dynamic_cast<GlobalVar*>(var) || dynamic_cast<RefVar*>(var);
  if (plainVariable && atKeyword("in")) return parseForIn(t, var);
  if (!plainVariable || !var->type->isOrdinal()) error("Ordinal variable expected as loop counter", vt);
  s->var = var;
  expect(Tok::Assign, ":=");
  const Token& ft = peek();
  // Both bounds are coerced to the counter's type; `downto` sets down, and otherwise `to` is
  // required.
  s->from = coerce(parseExpr(), var->type, ft);
  if (acceptKeyword("downto"))
    s->down = true;
  else
    expectKeyword("to");
  const Token& tt = peek();
  s->to = coerce(parseExpr(), var->type, tt);
  expectKeyword("do");
  ++loopDepth_;
  s->body = parseStatement();
  --loopDepth_;
  return s;
}

// `for x in a do`: the elements of an array, the characters of a text, the members of a set
// in ascending order, or the lines of a string list.
Stmt* Compiler::parseForIn(const Token& t, Expr* var) {
  next();  // in
  const Token& ct = peek();
  Expr* collection = parseExpr();
  // A bracketed list is given its own type before its kind is inspected.
  if (dynamic_cast<BracketExpr*>(collection)) collection = coerce(collection, collection->type, ct);
  Type* ct2 = collection->type;
  Type* element = nullptr;
  ForInStmt::Over over = ForInStmt::Over::Array;
  const BuiltinTypes& bt = BuiltinTypes::instance();
  switch (ct2->kind) {
    case TypeKind::StaticArray:
    case TypeKind::DynArray: element = ct2->element; break;
    case TypeKind::ConstArray:
      // Array-of-const items are visited as values of the type returned by varRecType.
      element = varRecType();
      over = ForInStmt::Over::ConstItems;
      break;
    case TypeKind::String:
    case TypeKind::Char:
      // Strings and single characters are both coerced to String and visited one Char at a time.
      collection = coerce(collection, bt.string, ct);
      element = bt.chr;
      over = ForInStmt::Over::Text;
      break;
    case TypeKind::Set:
      // A set with no element type yields Integer elements.
      element = ct2->element ? ct2->element : bt.integer;
      over = ForInStmt::Over::Set;
      break;
    case TypeKind::Class:
      // Only classes descending from the built-in tstrings class can be enumerated, one String per
      // line; any other class falls through to the error.
      if (ct2->classInfo->inheritsFrom(BuiltinClasses::instance().byName.value("tstrings"))) {
        element = bt.string;
        over = ForInStmt::Over::Lines;
        break;
      }
      [[fallthrough]];
    default: error(QString("Cannot enumerate '%1'").arg(typeName(ct2)), ct);
  }
  // The counter must accept the element type, but any Integer-kind element is also allowed for an
  // Integer-kind counter, whatever their widths.
  if (!assignCompatible(var->type, element, nullptr) &&
      !(var->type->kind == TypeKind::Integer && element->kind == TypeKind::Integer))
    error(QString("Incompatible types: got '%1' expected '%2'").arg(typeName(element), typeName(var->type)), ct);
  ForInStmt* s = stmtAt<ForInStmt>(t);
  s->var = var;
  s->collection = collection;
  s->element = element;
  s->over = over;
  expectKeyword("do");
  ++loopDepth_;
  s->body = parseStatement();
  --loopDepth_;
  return s;
}

// Each label is coerced to the selector's type and must evaluate with constValue as a constant.
// String selectors collect texts. Ordinal selectors collect inclusive ranges, so the label `3` is
// stored as (3, 3) and `1..5` as (1, 5).
Stmt* Compiler::parseCase() {
  const Token& t = next();
  CaseStmt* s = stmtAt<CaseStmt>(t);
  const Token& st = peek();
  s->selector = parseExpr();
  Type* selType = s->selector->type;
  s->byText = selType->kind == TypeKind::String;
  if (!s->byText && !selType->isOrdinal()) error("Ordinal or string expression expected", st);
  expectKeyword("of");
  while (!atKeyword("else") && !atKeyword("end")) {
    CaseStmt::Branch br;
    do {
      const Token& lt = peek();
      Expr* lo = parseExpr();
      if (s->byText) {
        br.texts << constValue(coerce(lo, selType, lt), lt).s;
      } else {
        int64_t a = constValue(coerce(lo, selType, lt), lt).i;
        int64_t b = a;
        if (accept(Tok::DotDot)) {
          const Token& ht = peek();
          b = constValue(coerce(parseExpr(), selType, ht), ht).i;
        }
        br.ranges.emplace_back(a, b);
      }
    } while (accept(Tok::Comma));
    expect(Tok::Colon, ":");
    br.body = parseStatement();
    s->branches.push_back(std::move(br));
    // A branch with no semicolon after it ends the list, so the next token must be else or end.
    if (!accept(Tok::Semicolon)) break;
  }
  if (acceptKeyword("else")) {
    // The else part is a statement list, so it can hold several statements without begin/end.
    s->elseS = parseStatementList("end");
  }
  expectKeyword("end");
  return s;
}

Stmt* Compiler::parseTry() {
  const Token& t = next();
  // tryPos is reserved before the body is parsed and is stored on whichever try node gets built.
  // This gives the try a position ahead of every statement in its body.
  const int tryPos = ++stmtCounter_;  // positions follow the source order
  Block* body = parseStatementList("except", "finally");
  if (acceptKeyword("finally")) {
    TryFinallyStmt* s = stmtAt<TryFinallyStmt>(t);
    s->pos = tryPos;
    --stmtCounter_;
    s->body = body;
    s->finallyS = parseStatementList("end");
    expectKeyword("end");
    return s;
  }
  expectKeyword("except");
  TryExceptStmt* s = stmtAt<TryExceptStmt>(t);
  s->pos = tryPos;
  --stmtCounter_;
  s->body = body;
  // exceptDepth_ covers only the except part, which is where a bare raise is accepted.
  ++exceptDepth_;
  // The `on` form is chosen only when `on` is followed by an identifier, so a handler body that
  // starts with something else named on still parses as a plain handler.
  if (atDirective("on") && peek(1).kind == Tok::Ident) {
    s->hasOn = true;
    while (atDirective("on")) {
      next();
      TryExceptStmt::Handler h;
      const Token& nt = peek();
      QString first = expectIdent();
      QString className = first;
      bool hasVar = false;
      // In `on E: EClass do` the first identifier is the variable and the second the class; `on
      // EClass do` has no variable.
      if (accept(Tok::Colon)) {
        hasVar = true;
        className = expectIdent();
      }
      Type* ct = namedType(className);
      if (!ct || ct->kind != TypeKind::Class) error("Exception class expected", nt);
      h.cls = ct->classInfo;
      // Each handler gets its own scope, so its exception variable is visible only in that
      // handler's body.
      scopes_.emplace_back();
      if (hasVar) {
        Symbol sym;
        sym.kind = Symbol::Kind::Var;
        sym.name = first;
        sym.type = ct;
        // allocSlot also fills sym.global, which varExpr uses to address the variable.
        sym.slot = allocSlot(ct, &sym.global);
        declare(sym, nt);
        h.var = varExpr(sym, nt);
      }
      expectKeyword("do");
      h.body = parseStatement();
      scopes_.pop_back();
      s->handlers.push_back(h);
      // The semicolon between handlers is optional.
      accept(Tok::Semicolon);
    }
    if (acceptKeyword("else")) s->elseS = parseStatementList("end");
  } else {
    // Without `on`, the whole except part is one handler with no class and no variable.
    TryExceptStmt::Handler h;
    h.body = parseStatementList("end");
    s->handlers.push_back(h);
  }
  --exceptDepth_;
  expectKeyword("end");
  return s;
}

Stmt* Compiler::parseRaise() {
  const Token& t = next();
  RaiseStmt* s = stmtAt<RaiseStmt>(t);
  if (at(Tok::Semicolon) || atKeyword("end") || atKeyword("else") || atKeyword("until") || atKeyword("except") ||
      atKeyword("finally")) {
    // A raise with no object is allowed only inside an except part. Otherwise an expression of
    // class type must follow.
    if (exceptDepth_ == 0) error("'raise' without an exception is allowed only in an exception handler", t);
    return s;
  }
  const Token& et = peek();
  Expr* e = parseExpr();
  if (e->type->kind != TypeKind::Class) error("Exception object expected", et);
  s->object = e;
  return s;
}

Stmt* Compiler::parseWith() {
  const Token& t = next();
  std::vector<WithStmt*> chain;
  size_t scopesBefore = scopes_.size();
  do {
    const Token& et = peek();
    Expr* subject = parseExpr();
    TypeKind k = subject->type->kind;
    // Records are held by reference and must be assignable. Class subjects are stored in a fresh
    // pointer-sized slot, and the scope's withSubject reads that slot.
    if (k != TypeKind::Record && k != TypeKind::Class) error("Record or object expected", et);
    WithStmt* w = stmtAt<WithStmt>(t);
    w->subject = subject;
    w->byRef = k == TypeKind::Record;
    if (w->byRef && !subject->assignable()) error("Variable expected", et);
    w->slot = allocSlot(BuiltinTypes::instance().pointer, &w->global);
    Scope scope;
    scope.withType = subject->type;
    if (w->byRef) {
      RefVar* r = program_->expr<RefVar>(et.line, et.column, subject->type);
      r->slot = w->slot;
      r->global = w->global;
      scope.withSubject = r;
    } else {
      Symbol tmp;
      tmp.slot = w->slot;
      tmp.global = w->global;
      tmp.type = subject->type;
      scope.withSubject = varExpr(tmp, et);
    }
    scopes_.push_back(scope);
    chain.push_back(w);
  } while (accept(Tok::Comma));
  expectKeyword("do");
  Stmt* body = parseStatement();
  // Cutting the scopes back to their earlier count ends every subject's scope together with the
  // body.
  scopes_.resize(scopesBefore);
  // Links the nodes from the innermost outwards. For `with a, b do S`, b's node gets S as its
  // body, a's node gets b's node, and a's node is returned.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    (*it)->body = body;
    body = *it;
  }
  return body;
}

}  // namespace zorva::scripting
