// Classes the script declares: their declarations, method bodies, member access,
// `inherited` and properties.
#include "scripting/compiler.h"

namespace zorva::scripting {

namespace {

// `strict` counts as a visibility word on its own, so `strict private` is skipped as two words in
// a row.
bool isVisibility(const QString& w) {
  return w == "private" || w == "protected" || w == "public" || w == "published" || w == "strict";
}

// The engine constructor a script class's objects are made with when its own constructor
// runs: `Create` with the fewest arguments, found from `base` up.
const Member* engineAllocator(const ClassInfo* base) {
  // Walks from `base` towards the root and stops at the first class that declares any `Create`
  // constructor. Within that class it takes the one with the fewest parameters, so `Create(A)`
  // wins over `Create(A, B)`. Returns null when no ancestor declares one.
  for (const ClassInfo* c = base; c; c = c->parent) {
    const Member* best = nullptr;
    for (const Member& m : c->members)
      if (m.kind == Member::Kind::Constructor && m.name.compare("Create", Qt::CaseInsensitive) == 0 &&
          (!best || m.params.size() < best->params.size()))
        best = &m;
    if (best) return best;
  }
  return nullptr;
}

// Any constructor counts here, whatever its name.
bool hasOwnConstructor(const ClassInfo* c) {
  return std::any_of(c->members.begin(), c->members.end(),
                     [](const Member& m) { return m.kind == Member::Kind::Constructor; });
}

}  // namespace

// `class`, `class(TBase)` or `class;` (a forward declaration) after `TFoo =`.
Type* Compiler::parseClassType(const Token& nameTok) {
  // Consumes the `class` word; a following `of` would make a class-reference type, which is
  // rejected.
  const Token& classTok = next();
  if (atKeyword("of")) error("Class reference types ('class of') are not supported", classTok);
  Type* type = nullptr;
  // Only the innermost scope is searched. A name already there is accepted only as a
  // forward-declared script class that is not yet complete, and its existing Type is reused so
  // earlier references to it stay valid.
  if (auto found = scopes_.back().symbols.constFind(nameTok.text); found != scopes_.back().symbols.constEnd()) {
    ScriptClassInfo* forward = found->kind == Symbol::Kind::TypeName ? scriptClass(found->type->classInfo) : nullptr;
    if (!forward || forward->complete) error(QString("Duplicate identifier '%1'").arg(nameTok.spelling), nameTok);
    type = found->type;
  }
  // A new class: the ClassInfo is owned by `program_->classes`, and its ScriptClassInfo points
  // back to it.
  if (!type) {
    auto info = std::make_unique<ClassInfo>();
    info->name = nameTok.spelling;
    info->script = std::make_shared<ScriptClassInfo>();
    info->script->info = info.get();
    info->script->line = nameTok.line;
    info->script->column = nameTok.column;
    type = newType(TypeKind::Class, nameTok.spelling);
    type->classInfo = info.get();
    info->type = type;
    program_->classes.push_back(std::move(info));
    Symbol s;
    s.kind = Symbol::Kind::TypeName;
    s.name = nameTok.text;
    s.type = type;
    declare(s, nameTok);
  }
  // A forward declaration returns before the parent is set, leaving `complete` false so the later
  // full declaration can reuse the type.
  if (at(Tok::Semicolon)) return type;  // `TFoo = class;`: declared forward
  ScriptClassInfo* sc = scriptClass(type->classInfo);
  ClassInfo* parent = BuiltinClasses::instance().tobject;
  if (accept(Tok::LParen)) {
    const Token& pt = peek();
    parent = expectClassName();
    // Deriving from itself is rejected, and so is deriving from a class that is only declared
    // forward, since its fields and vtable do not exist yet.
    if (parent == type->classInfo) error("A class cannot derive from itself", pt);
    if (ScriptClassInfo* ps = scriptClass(parent); ps && !ps->complete)
      error(QString("Class '%1' is declared forward and not yet defined").arg(parent->name), pt);
    while (accept(Tok::Comma)) expectIdent();  // interfaces: nothing to check here
    expect(Tok::RParen, ")");
  }
  ClassInfo* info = type->classInfo;
  info->parent = parent;
  sc->parent = scriptClass(parent);
  // `importBase` is the nearest engine ancestor. A script parent passes its own on; an engine
  // parent is its own.
  sc->importBase = sc->parent ? sc->parent->importBase : parent;
  if (!sc->parent) {
    // An engine class: the engine must be able to make its objects for a script class.
    const BuiltinClasses& bc = BuiltinClasses::instance();
    // `maker` stops at the first ancestor that has a constructor. If that is not `parent` itself,
    // `parent` has no constructor of its own and is treated as abstract, unless it is one of the
    // classes TObject's constructor can make.
    const ClassInfo* maker = parent;
    while (maker && !hasOwnConstructor(maker)) maker = maker->parent;
    // TObject's constructor makes string lists and exceptions too.
    const bool madeByTObject = parent == bc.tobject || parent == bc.byName.value("tpersistent") ||
                               parent->inheritsFrom(bc.byName.value("tstrings")) || parent->inheritsFrom(bc.exception);
    if (maker != parent && !madeByTObject)
      error(QString("Scripts cannot derive from %1: it is an abstract engine class (derive from TObject or a "
                    "class the engine creates)")
                .arg(parent->name),
            classTok);
  } else {
    // Copying the parent's fields, vtable and destructor first means this class's own fields and
    // new virtual slots are appended after the inherited ones. Inherited slot numbers therefore
    // stay the same.
    sc->fields = sc->parent->fields;
    sc->vtable = sc->parent->vtable;
    sc->destroy = sc->parent->destroy;
  }
  // The start of this class's own fields; duplicate-field checks look only from here on, so
  // inherited field names are not checked.
  sc->ownFieldsFrom = sc->fields.size();
  // Set before the body is parsed, so that parseType accepts the class's own name inside it.
  sc->complete = true;  // its own members may name it (a field of its own type)
  // `EMyError = class(Exception);` has no body and no `end`.
  if (at(Tok::Semicolon)) return type;  // `EMyError = class(Exception);`
  parseClassBody(sc);
  return type;
}

void Compiler::parseClassBody(ScriptClassInfo* sc) {
  // Visibility words and `var` carry no meaning here and are skipped.
  while (!atKeyword("end")) {
    const Token& t = peek();
    if (t.kind == Tok::Ident && isVisibility(t.text)) {
      next();
      continue;
    }
    if (acceptKeyword("var")) continue;
    if (atKeyword("procedure") || atKeyword("function")) {
      const bool isFunction = next().text == "function";
      parseMethodHeading(sc, ScriptMethod::Kind::Method, isFunction);
      continue;
    }
    if (t.kind == Tok::Ident && (t.text == "constructor" || t.text == "destructor")) {
      next();
      parseMethodHeading(sc, t.text == "constructor" ? ScriptMethod::Kind::Constructor : ScriptMethod::Kind::Destructor,
                         false);
      continue;
    }
    // `procedure` and `function` come as keyword tokens, while `class`, `constructor`,
    // `destructor` and `property` arrive as identifiers and are matched by text.
    if (t.kind == Tok::Ident && t.text == "class" && peek(1).kind == Tok::Keyword &&
        (peek(1).text == "procedure" || peek(1).text == "function")) {
      next();
      const bool isFunction = next().text == "function";
      parseMethodHeading(sc, ScriptMethod::Kind::ClassMethod, isFunction);
      continue;
    }
    if (t.kind == Tok::Ident && t.text == "property") {
      next();
      parseProperty(sc);
      continue;
    }
    if (t.kind != Tok::Ident)
      error(QString("Field, method or property expected but '%1' found").arg(t.text), t);
    if (t.text == "class") error("Class variables and class properties are not supported", t);
    const std::vector<Token> names = parseNameList();
    expect(Tok::Colon, ":");
    Type* ft = parseType();
    // Each name is checked against this class's own fields only. For example, `A, A: Integer`
    // fails on the second `A`.
    for (const Token& n : names) {
      for (size_t k = sc->ownFieldsFrom; k < sc->fields.size(); ++k)
        if (sc->fields[k].name == n.text) error("Duplicate identifier '" + n.spelling + "'", n);
      sc->fields.push_back({n.text, ft});
    }
    // A field declaration without a trailing semicolon ends the member list; `end` must follow it.
    if (!accept(Tok::Semicolon)) break;
  }
  expectKeyword("end");
}

void Compiler::parseMethodHeading(ScriptClassInfo* sc, ScriptMethod::Kind kind, bool isFunction) {
  const Token nameTok = peek();
  const QString name = expectIdent();
  auto m = std::make_unique<ScriptMethod>();
  m->kind = kind;
  m->name = name;
  auto fresh = std::make_unique<Routine>();
  Routine* r = fresh.get();
  // The routine's name is qualified with the class, as in `TFoo.Bar`, and uses the source
  // spelling.
  r->name = sc->info->name + "." + nameTok.spelling;
  r->line = nameTok.line;
  r->column = nameTok.column;
  r->number = ++routineCounter_;
  r->ownerClass = sc->info;
  r->classMethod = kind == ScriptMethod::Kind::ClassMethod;
  // Every kind except a class method gets an implicit first parameter `self` of the class type.
  // Accessor arity checks and implementation matching count it.
  if (!r->classMethod) r->params.push_back({"self", sc->info->type, false, false});
  parseParams(*r);
  if (isFunction) {
    expect(Tok::Colon, ":");
    r->result = parseType();
  }
  expect(Tok::Semicolon, ";");
  bool isVirtual = false;
  bool isOverride = false;
  // Each directive must be followed by its own semicolon. Recognised directives without effect are
  // consumed, and the first other identifier ends the list.
  for (;;) {
    if (!at(Tok::Ident)) break;
    const QString d = peek().text;
    if (d == "virtual" || d == "dynamic")
      isVirtual = true;
    else if (d == "override")
      isOverride = true;
    else if (d == "abstract")
      m->isAbstract = true;
    else if (d != "overload" && d != "reintroduce" && d != "inline" && d != "static" && d != "stdcall" &&
             d != "cdecl" && d != "register" && d != "final")
      break;
    next();
    expect(Tok::Semicolon, ";");
  }
  if (m->isAbstract && !isVirtual && !isOverride) error("Abstract methods must be virtual", nameTok);
  // For classes built on an engine class other than TObject: if the engine's fewest-argument
  // `Create` still needs arguments, a script constructor is refused, unless the base descends from
  // Exception or TComponent.
  if (kind == ScriptMethod::Kind::Constructor && sc->importBase != BuiltinClasses::instance().tobject) {
    const Member* maker = engineAllocator(sc->importBase);
    const BuiltinClasses& bc = BuiltinClasses::instance();
    const bool takesArguments = maker && !maker->params.empty();
    if (takesArguments && !sc->importBase->inheritsFrom(bc.exception) &&
        !sc->importBase->inheritsFrom(bc.byName.value("tcomponent")))
      error(QString("A class derived from %1 cannot declare its own constructor: %1 needs its constructor's "
                    "arguments")
                .arg(sc->importBase->name),
            nameTok);
  }
  // An override takes the parent's slot when the parent has a script method of that name with a
  // slot. Otherwise it gets a new slot, as for an engine method such as Destroy.
  if (isOverride) {
    const ScriptMethod* base = sc->parent ? sc->parent->findMethod(name) : nullptr;
    if (base && base->vslot >= 0)
      m->vslot = base->vslot;
    else
      isVirtual = true;  // overrides an engine method (Destroy): a new entry
  }
  if (isVirtual) {
    m->vslot = static_cast<int>(sc->vtable.size());
    sc->vtable.push_back(r);
  }
  // Writes the routine into its slot. For an override this replaces the parent's routine in the
  // copied vtable; for a new virtual method the entry is already there.
  if (m->vslot >= 0) sc->vtable[static_cast<size_t>(m->vslot)] = r;
  // Only a destructor named `destroy` that has a vtable slot becomes the class's destructor.
  if (kind == ScriptMethod::Kind::Destructor && name == "destroy" && m->vslot >= 0) sc->destroy = r;
  // Marking an abstract method defined keeps parseMethodImplementation from ever matching it, so
  // it never gets a body.
  if (m->isAbstract) r->defined = true;  // no body: calling it raises EAbstractError
  m->routine = r;
  sc->methods.push_back(std::move(m));
  // The program owns the routine; the ScriptMethod holds only a raw pointer to it.
  program_->routines.push_back(std::move(fresh));
}

// `property Name[Index: T]: T read X write Y; default;`
void Compiler::parseProperty(ScriptClassInfo* sc) {
  const Token nameTok = peek();
  ScriptProperty p;
  p.name = expectIdent();
  p.spelling = nameTok.spelling;
  // Index parameters may be marked `const` and are never by reference.
  if (at(Tok::LBracket)) {
    next();
    do {
      const bool isConst = acceptKeyword("const");
      const std::vector<Token> names = parseNameList();
      expect(Tok::Colon, ":");
      Type* it = parseType();
      for (const Token& n : names) p.index.push_back({n.text, it, false, isConst});
    } while (accept(Tok::Semicolon));
    expect(Tok::RBracket, "]");
  }
  if (!accept(Tok::Colon)) error("Property type expected (redeclaring an inherited property is not supported)");
  p.type = parseType();
  // Only a property without index parameters may read or write a field, and the field's type must
  // be the property's type or of the same kind. A method accessor needs one parameter per index,
  // one more for the value when writing, plus Self. For example, `Items[I: Integer] write SetItem`
  // needs SetItem(Self, I, Value), three parameters, and no result. A reader must be a function.
  const auto accessor = [&](bool write, int& field, const ScriptMethod*& method) {
    const Token& at = peek();
    const QString n = expectIdent();
    field = -1;
    method = nullptr;
    if (p.index.empty()) field = sc->findField(n);
    if (field >= 0) {
      const Type* ft = sc->fields[static_cast<size_t>(field)].type;
      if (ft != p.type && ft->kind != p.type->kind)
        error(QString("Field '%1' does not have the property's type").arg(at.spelling), at);
      return;
    }
    method = sc->findMethod(n);
    const size_t want = p.index.size() + (write ? 1 : 0) + 1;  // with Self
    if (!method || method->kind != ScriptMethod::Kind::Method || method->routine->params.size() != want ||
        (write ? method->routine->result != nullptr : method->routine->result == nullptr))
      error(QString("Unknown field or method '%1' for property '%2'").arg(at.spelling, nameTok.spelling), at);
  };
  for (;;) {
    if (at(Tok::Ident) && peek().text == "read") {
      next();
      accessor(false, p.readField, p.reader);
    } else if (at(Tok::Ident) && peek().text == "write") {
      next();
      accessor(true, p.writeField, p.writer);
    } else if (at(Tok::Ident) && (peek().text == "stored" || peek().text == "default") && peek(1).kind != Tok::Semicolon) {
      next();
      parseExpr();
    } else if (at(Tok::Ident) && peek().text == "nodefault") {
      next();
    } else {
      break;
    }
  }
  expect(Tok::Semicolon, ";");
  // The two next() calls consume `default` and its semicolon.
  if (at(Tok::Ident) && peek().text == "default" && peek(1).kind == Tok::Semicolon) {
    if (p.index.empty()) error("Only an array property can be the default property");
    next();
    next();
    p.isDefault = true;
  }
  sc->properties.push_back(p);
}

bool Compiler::atMethodKeyword() const {
  if (!at(Tok::Ident)) return false;
  const QString& w = peek().text;
  // A constructor or destructor word counts only when an identifier, the class name, follows it.
  if ((w == "constructor" || w == "destructor") && peek(1).kind == Tok::Ident) return true;
  return w == "class" && peek(1).kind == Tok::Keyword && (peek(1).text == "procedure" || peek(1).text == "function");
}

// `constructor TFoo.Create...`, `destructor TFoo.Destroy...`, `class function TFoo.X...`.
void Compiler::parseMethodKeyword() {
  const Token& t = next();
  if (t.text == "class") {
    const bool isFunction = next().text == "function";
    parseMethodImplementation(ScriptMethod::Kind::ClassMethod, isFunction);
  } else {
    parseMethodImplementation(t.text == "constructor" ? ScriptMethod::Kind::Constructor
                                                      : ScriptMethod::Kind::Destructor,
                              false);
  }
}

// `procedure TFoo.Bar(...); begin ... end;`: the body of a method the class declared.
void Compiler::parseMethodImplementation(ScriptMethod::Kind kind, bool isFunction) {
  // The class or record name. A record with a plain method goes to the record handler, which
  // continues after the dot.
  const Token classTok = next();
  Type* ct = namedType(classTok.text);
  if (ct && ct->kind == TypeKind::Record && kind == ScriptMethod::Kind::Method) {
    expect(Tok::Dot, ".");
    parseRecordMethodImplementation(ct, classTok, isFunction);
    return;
  }
  ScriptClassInfo* sc = ct && ct->kind == TypeKind::Class ? scriptClass(ct->classInfo) : nullptr;
  if (!sc) error(QString("Class expected but '%1' found").arg(classTok.spelling), classTok);
  // Method bodies are accepted only at the global level, outside any routine.
  if (currentRoutine_) error("A method cannot be implemented inside a routine", classTok);
  expect(Tok::Dot, ".");
  const Token nameTok = peek();
  const QString name = expectIdent();
  Routine heading;
  // An implementation may omit its parameter list; it is then matched by name alone.
  const bool hasParams = at(Tok::LParen);
  if (kind != ScriptMethod::Kind::ClassMethod) heading.params.push_back({"self", ct, false, false});
  parseParams(heading);
  if (isFunction && accept(Tok::Colon)) heading.result = parseType();
  Routine* r = nullptr;
  // Methods that are abstract or already have a body are skipped, so a second implementation of
  // the same method finds no match and fails below. Parameters are compared from index 1 by type
  // identity and by-reference flag.
  for (const auto& m : sc->methods) {
    if (m->name != name || m->isAbstract || m->routine->defined) continue;
    const Routine* d = m->routine;
    bool same = !hasParams || heading.params.size() == d->params.size();
    for (size_t k = 1; same && hasParams && k < d->params.size(); ++k)
      same = d->params[k].type == heading.params[k].type && d->params[k].byRef == heading.params[k].byRef;
    if (same && (m->kind == kind || (kind == ScriptMethod::Kind::Method && m->kind != ScriptMethod::Kind::ClassMethod &&
                                     m->kind != ScriptMethod::Kind::Constructor && m->kind != ScriptMethod::Kind::Destructor))) {
      r = m->routine;
      break;
    }
  }
  if (!r) error(QString("Method '%1' is not declared in class %2, or is implemented twice").arg(nameTok.spelling, sc->info->name), nameTok);
  // A function cannot implement a procedure, or the other way round. A result type, when the
  // implementation repeats it, must be the identical Type.
  if ((r->result != nullptr) != isFunction) error(QString("Declaration of '%1' differs from the class's").arg(r->name), nameTok);
  if (heading.result && heading.result != r->result)
    error(QString("Declaration of '%1' differs from the class's").arg(r->name), nameTok);
  expect(Tok::Semicolon, ";");
  // Only `overload` and `inline`, each followed by a semicolon, may follow the implementation
  // heading.
  while (at(Tok::Ident) && (peek().text == "overload" || peek().text == "inline") && peek(1).kind == Tok::Semicolon) {
    next();
    next();
  }
  // The implementation's parameter names replace the declaration's, so the body refers to its own
  // names.
  if (hasParams)
    for (size_t k = 0; k < r->params.size(); ++k) r->params[k].name = heading.params[k].name;
  // The body is compiled into the routine the class declaration created, which marks it as
  // implemented.
  parseRoutineBody(r, nameTok);
}

}  // namespace zorva::scripting
