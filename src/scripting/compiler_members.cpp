// Members of the classes a script declares: fields, method calls, properties, constructors,
// class methods and `inherited`.
#include "scripting/compiler.h"

namespace zorva::scripting {

// Walks from the script class through each script ancestor by `parent`, testing fields, methods
// and properties. Only when none of them match does the answer come from `cls->find`, the class's
// own member table. For a class with no script part the loop never runs.
bool Compiler::classHasMember(const ClassInfo* cls, const QString& lowerName) const {
  for (const ScriptClassInfo* sc = scriptClass(cls); sc; sc = sc->parent) {
    if (sc->findField(lowerName) >= 0 || sc->findMethod(lowerName) || sc->findProperty(lowerName)) return true;
  }
  return cls->find(lowerName) != nullptr;
}

// `Self` inside a method, or null inside a class method.
Expr* Compiler::selfExpr(const Token& at) {
  const Symbol* s = lookup("self");
  // Null when no symbol named `self` is in scope, or when no routine is being compiled, for
  // example at program level.
  if (!s || !currentRoutine_) return nullptr;
  return varExpr(*s, at);
}

// A member of a script class named after `object.` (or alone inside a method, when
// `object` is Self or, in a class method, null). Null when the script class has no such member.
Expr* Compiler::scriptMemberAccess(Expr* object, ClassInfo* cls, const Token& nt) {
  // No script part means null, and the caller is left to look for an engine member instead.
  ScriptClassInfo* sc = scriptClass(cls);
  if (!sc) return nullptr;
  const QString& name = nt.text;
  // The lookup order is property, then method, then field, and the first kind found is the one
  // used.
  if (const ScriptProperty* p = sc->findProperty(name)) {
    if (!object) error(QString("Property '%1' needs an object").arg(nt.spelling), nt);
    std::vector<Expr*> index;
    // An indexed property reads its bracketed indexes here, one expression per comma. Their count
    // is checked against the declaration in `scriptPropertyAccess`.
    if (!p->index.empty()) {
      expect(Tok::LBracket, "[");
      do {
        index.push_back(parseExpr());
      } while (accept(Tok::Comma));
      expect(Tok::RBracket, "]");
    }
    return scriptPropertyAccess(object, p, std::move(index), nt);
  }
  if (const ScriptMethod* m = sc->findMethod(name)) {
    std::vector<Expr*> args = parseArgs();
    // Overloads: the one that takes this many arguments.
    const ScriptMethod* fits = nullptr;
    // Searches this class and then each ancestor for the first same-named method whose parameter
    // count, less the implicit `Self` of an instance method, equals the argument count. For
    // example, a method declared with two parameters has `params` of size 3 and fits `x.M(a, b)`.
    // The search stops at the first fit.
    for (const ScriptClassInfo* k = sc; k && !fits; k = k->parent)
      for (const auto& cand : k->methods)
        if (cand->name == name && !fits &&
            cand->routine->params.size() - (cand->routine->classMethod ? 0 : 1) == args.size())
          fits = cand.get();
    // When no overload fits, the method `findMethod` returned is kept and the call is checked
    // against it.
    if (fits) m = fits;
    // A call by name always dispatches, so a virtual method runs the object's own version.
    return scriptMethodCall(object, m, std::move(args), true, nt);
  }
  const int field = sc->findField(name);
  // Returning null rather than reporting an error lets the caller try other meanings of the name.
  if (field < 0) return nullptr;
  if (!object) error(QString("Field '%1' cannot be used in a class method").arg(nt.spelling), nt);
  ObjectFieldExpr* f =
      program_->expr<ObjectFieldExpr>(nt.line, nt.column, sc->fields[static_cast<size_t>(field)].type);
  f->object = object;
  f->index = field;
  return f;
}

// A call of a method on `object` (null: a class method from inside the class). `dispatch`:
// a virtual method runs the object's class's version (an inherited call does not).
Expr* Compiler::scriptMethodCall(Expr* object, const ScriptMethod* m, std::vector<Expr*> args, bool dispatch,
                                 const Token& at) {
  Routine* r = m->routine;
  // A class method becomes a plain routine call, and any object given is not passed.
  if (m->kind == ScriptMethod::Kind::ClassMethod) return callRoutine(r, std::move(args), at);
  if (!object) error(QString("Method '%1' needs an object").arg(r->name), at);
  // The parameters are copied from index 1 on to skip `Self`. The object travels in
  // `call->object`, not among `args`.
  std::vector<ParamInfo> params(r->params.begin() + 1, r->params.end());
  checkArgs(params, args, r->name, at);
  ScriptMethodCallExpr* call =
      program_->expr<ScriptMethodCallExpr>(at.line, at.column, r->result ? r->result : BuiltinTypes::instance().voidType);
  call->object = object;
  call->routine = r;
  // -1 means a static call of exactly `r`. `inherited` passes `dispatch` false for this reason.
  call->vslot = dispatch ? m->vslot : -1;
  // Only a dispatched destructor call is marked as destroying the object. An inherited `Destroy`
  // is not marked.
  call->destroys = dispatch && m->kind == ScriptMethod::Kind::Destructor;
  call->args = std::move(args);
  return call;
}

Expr* Compiler::scriptPropertyAccess(Expr* object, const ScriptProperty* p, std::vector<Expr*> index,
                                     const Token& at) {
  if (index.size() != p->index.size())
    error(QString("Wrong number of indexes for property '%1'").arg(p->spelling), at);
  // Each index is coerced to the type declared for it, in order.
  for (size_t k = 0; k < index.size(); ++k) index[k] = coerce(index[k], p->index[k].type, at);
  ScriptPropertyExpr* e = program_->expr<ScriptPropertyExpr>(at.line, at.column, p->type);
  e->object = object;
  e->property = p;
  e->index = index;
  // A property is read from a field when `readField >= 0`, and otherwise through its reader method
  // with the index expressions as arguments. With neither, `reader` stays unset.
  if (p->readField >= 0) {
    ObjectFieldExpr* f = program_->expr<ObjectFieldExpr>(at.line, at.column, p->type);
    f->object = object;
    f->index = p->readField;
    e->reader = f;
  } else if (p->reader) {
    e->reader = scriptMethodCall(object, p->reader, index, true, at);
  }
  return e;
}

Stmt* Compiler::assignScriptProperty(ScriptPropertyExpr* target, Expr* value, const Token& at) {
  const ScriptProperty* p = target->property;
  // A write field takes precedence over a writer, and the assignment becomes a plain store into
  // that field of the same object.
  if (p->writeField >= 0) {
    ObjectFieldExpr* f = program_->expr<ObjectFieldExpr>(at.line, at.column, p->type);
    f->object = target->object;
    f->index = p->writeField;
    return makeAssign(f, value, at);
  }
  if (!p->writer) error(QString("Property '%1' is read-only").arg(p->spelling), at);
  // The writer gets the indexes followed by the value, so `P[i, j] := v` calls the writer with
  // `(i, j, v)`.
  std::vector<Expr*> args = target->index;
  args.push_back(value);
  ExprStmt* s = stmtAt<ExprStmt>(at);
  s->e = scriptMethodCall(target->object, p->writer, std::move(args), true, at);
  return s;
}

// `TFoo.Create(...)` or `TFoo.ClassMethod(...)` of a script class.
Expr* Compiler::scriptClassReference(Type* type, const Token& t) {
  next();  // '.'
  // The token is taken before `expectIdent` consumes the name, so that errors point at the member.
  const Token& mt = peek();
  const QString member = expectIdent();
  ScriptClassInfo* sc = scriptClass(type->classInfo);
  std::vector<Expr*> args = parseArgs();
  const ScriptMethod* found = nullptr;
  // Looks for a constructor or class method of this name, starting with the class itself. The
  // first candidate is kept as a fallback; one whose count (less `Self`) equals the argument count
  // replaces it and ends the class's loop. Once any candidate turns up, `!found` stops the walk,
  // so ancestors are searched only when the class has none.
  for (const ScriptClassInfo* k = sc; k && !found; k = k->parent)
    for (const auto& m : k->methods)
      if (m->name == member && (m->kind == ScriptMethod::Kind::Constructor || m->kind == ScriptMethod::Kind::ClassMethod)) {
        const size_t given = m->routine->params.size() - (m->routine->classMethod ? 0 : 1);
        if (!found || given == args.size()) found = m.get();
        if (given == args.size()) break;
      }
  if (found && found->kind == ScriptMethod::Kind::ClassMethod) return callRoutine(found->routine, std::move(args), mt);
  ScriptConstructExpr* ce = program_->expr<ScriptConstructExpr>(t.line, t.column, type);
  ce->cls = type->classInfo;
  if (found) {
    Routine* r = found->routine;
    // The parameters are copied from index 1 on to skip `Self`, which the construction supplies.
    std::vector<ParamInfo> params(r->params.begin() + 1, r->params.end());
    checkArgs(params, args, r->name, mt);
    ce->routine = r;
    ce->args = std::move(args);
    return ce;
  }
  // With no script constructor in the chain, the engine base class is asked for one of this name
  // and argument count. Failing that, any member of this name is looked up, so the error below can
  // name it.
  const Member* m = sc->importBase->findConstructor(member, args.size());
  if (!m) m = sc->importBase->find(member);
  if (!m || m->kind != Member::Kind::Constructor)
    error(QString("Constructor or class method expected but '%1' found").arg(mt.spelling), mt);
  if (args.size() != m->params.size()) error("Wrong number of arguments for " + m->name, mt);
  for (size_t k = 0; k < args.size(); ++k) args[k] = coerce(args[k], m->params[k].type, mt);
  ce->importCtor = m;
  ce->args = std::move(args);
  return ce;
}

// `inherited;`, `inherited Name(...)`: the ancestor's version of a method, run on Self.
Expr* Compiler::parseInherited(const Token& t) {
  Routine* method = currentRoutine_;
  while (method && !method->ownerClass) method = method->parent;
  if (!method) error("'inherited' is only allowed in a method", t);
  ScriptClassInfo* sc = scriptClass(method->ownerClass);
  const bool named = at(Tok::Ident);
  const Token nt = named ? next() : t;
  QString name = nt.text;
  // Plain `inherited;` uses the method's own name after the last dot, lowered. For example,
  // `TFoo.Create` gives `create`.
  if (!named) name = method->name.mid(method->name.lastIndexOf('.') + 1).toLower();
  Expr* self = selfExpr(t);
  std::vector<Expr*> args;
  if (named) {
    args = parseArgs();
  } else {
    // The same arguments the method got.
    for (size_t k = method->classMethod ? 0 : 1; k < method->params.size(); ++k) {
      const Symbol* s = lookup(method->params[k].name);
      if (s) args.push_back(varExpr(*s, t));
    }
  }
  // The search starts at the parent, so the method's own class is skipped. The first same-named
  // method in the nearest ancestor wins, with no choice by argument count.
  if (sc->parent) {
    for (const ScriptClassInfo* k = sc->parent; k; k = k->parent)
      for (const auto& m : k->methods)
        if (m->name == name) {
          if (m->kind == ScriptMethod::Kind::ClassMethod) return callRoutine(m->routine, std::move(args), nt);
          if (m->isAbstract) error(QString("Abstract method '%1' cannot be called with 'inherited'").arg(m->routine->name), nt);
          return scriptMethodCall(self, m.get(), std::move(args), false, nt);
        }
  }
  // An engine class's member.
  ClassInfo* base = sc->importBase;
  const BuiltinClasses& bc = BuiltinClasses::instance();
  const Member* m = base->findConstructor(name, args.size());
  if (!m) m = base->find(name);
  // Three cases compile to a call that does nothing: no engine member, `destroy` or `free`, or a
  // parameterless engine constructor.
  if (!m || name == "destroy" || name == "free" || (m->kind == Member::Kind::Constructor && m->params.empty())) {
    // TObject's Create and Destroy have nothing to do; `inherited;` in a method the engine
    // class does not have does nothing either.
    if (named && !m && name != "destroy" && name != "create")
      error(QString("Unknown inherited member '%1'").arg(nt.spelling), nt);
    return program_->expr<NoOpCallExpr>(t.line, t.column, BuiltinTypes::instance().voidType);
  }
  if (m->kind == Member::Kind::Constructor) {
    if (method->classMethod || !self) error("'inherited' constructor outside a constructor", nt);
    // Only engine classes descending from the exception class or from `tcomponent` may have their
    // constructor run on a script object.
    if (!base->inheritsFrom(bc.exception) && !base->inheritsFrom(bc.byName.value("tcomponent")))
      error(QString("Constructor %1.%2 cannot be called with 'inherited'").arg(base->name, m->name), nt);
    if (args.size() != m->params.size()) error("Wrong number of arguments for " + m->name, nt);
    for (size_t k = 0; k < args.size(); ++k) args[k] = coerce(args[k], m->params[k].type, nt);
    InheritedEngineCtorExpr* e = program_->expr<InheritedEngineCtorExpr>(t.line, t.column, BuiltinTypes::instance().voidType);
    e->self = self;
    e->ctor = m;
    e->args = std::move(args);
    return e;
  }
  // Anything left must be an engine method, called on a `Self` that exists.
  if (m->kind != Member::Kind::Method || !self) error(QString("'%1' cannot be called with 'inherited'").arg(nt.spelling), nt);
  MethodCallExpr* mc =
      program_->expr<MethodCallExpr>(nt.line, nt.column, m->result ? m->result : BuiltinTypes::instance().voidType);
  mc->object = self;
  mc->member = m;
  if (args.size() != m->params.size()) error(QString("Wrong number of arguments for %1").arg(m->name), nt);
  for (size_t k = 0; k < args.size(); ++k) {
    // Untyped parameters are rejected one by one before coercion.
    if (m->params[k].untyped) error("Untyped buffers cannot be passed with 'inherited'", nt);
    args[k] = coerce(args[k], m->params[k].type, nt);
  }
  mc->args = std::move(args);
  return mc;
}

}  // namespace zorva::scripting
