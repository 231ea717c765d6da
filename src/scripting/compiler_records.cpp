// Records with methods: `record X: Integer; procedure Foo; function Bar: Integer; end`, the
// methods implemented as `procedure TRec.Foo;`. A method takes its record by reference as its
// first parameter (`Self`), so it works on the caller's variable.
#include "scripting/compiler.h"

#include "scripting/operator_nodes.h"

namespace zorva::scripting {

Routine* Compiler::recordMethod(const Type* record, const QString& lowerName) {
  for (const auto& m : record->methods)
    if (m.first == lowerName) return m.second;
  return nullptr;
}

// A method heading or a visibility word inside `record ... end`; false for a field list.
bool Compiler::parseRecordMember(Type* record) {
  const Token& t = peek();
  if (t.kind == Tok::Ident && (t.text == "private" || t.text == "public" || t.text == "strict")) {
    next();
    return true;
  }
  if (t.kind == Tok::Ident && (t.text == "constructor" || t.text == "class" || t.text == "property" ||
                               t.text == "operator" || t.text == "case"))
    error(QString("'%1' in a record is not supported").arg(t.spelling), t);
  if (!atKeyword("procedure") && !atKeyword("function")) return false;
  const bool isFunction = next().text == "function";
  const Token nameTok = peek();
  const QString name = expectIdent();
  if (record->fieldIndex(name) >= 0 || recordMethod(record, name))
    error(QString("Duplicate identifier '%1'").arg(nameTok.spelling), nameTok);
  auto fresh = std::make_unique<Routine>();
  Routine* r = fresh.get();
  r->name = nameTok.spelling;  // the record's name is added where the body is
  r->line = nameTok.line;
  r->column = nameTok.column;
  r->number = ++routineCounter_;
  r->ownerRecord = record;
  r->params.push_back({"self", record, true, false});
  parseParams(*r);
  if (isFunction) {
    expect(Tok::Colon, ":");
    r->result = parseType();
  }
  expect(Tok::Semicolon, ";");
  while (at(Tok::Ident) && (peek().text == "overload" || peek().text == "inline") && peek(1).kind == Tok::Semicolon) {
    next();
    next();
  }
  record->methods.emplace_back(name, r);
  program_->routines.push_back(std::move(fresh));
  return true;
}

void Compiler::parseRecordMethodImplementation(Type* record, const Token& recordTok, bool isFunction) {
  if (currentRoutine_) error("A method cannot be implemented inside a routine", recordTok);
  const Token nameTok = peek();
  const QString name = expectIdent();
  Routine* r = recordMethod(record, name);
  if (!r || r->defined)
    error(QString("Method '%1' is not declared in record %2, or is implemented twice")
              .arg(nameTok.spelling, recordTok.spelling),
          nameTok);
  r->name = recordTok.spelling + "." + nameTok.spelling;
  Routine heading;
  heading.params.push_back({"self", record, true, false});
  const bool hasParams = at(Tok::LParen);
  parseParams(heading);
  if (isFunction && accept(Tok::Colon)) heading.result = parseType();
  bool same = (r->result != nullptr) == isFunction && (!heading.result || heading.result == r->result);
  if (hasParams) {
    same = same && heading.params.size() == r->params.size();
    for (size_t k = 1; same && k < r->params.size(); ++k)
      same = r->params[k].type == heading.params[k].type && r->params[k].byRef == heading.params[k].byRef;
  }
  if (!same) error(QString("Declaration of '%1' differs from the record's").arg(r->name), nameTok);
  if (hasParams)
    for (size_t k = 1; k < r->params.size(); ++k) r->params[k].name = heading.params[k].name;
  expect(Tok::Semicolon, ";");
  while (at(Tok::Ident) && (peek().text == "overload" || peek().text == "inline") && peek(1).kind == Tok::Semicolon) {
    next();
    next();
  }
  parseRoutineBody(r, nameTok);
}

// `rec.Method(...)`: the record goes by reference, so it must be a variable (or an element
// or field of one).
Expr* Compiler::callRecordMethod(Expr* record, Routine* method, const Token& at) {
  if (!record) error(QString("Method '%1' needs a record").arg(method->name), at);
  if (!record->assignable()) {
    // A record value (a function's result): the method works on a copy in a slot of its own.
    TempRecordExpr* temp = program_->expr<TempRecordExpr>(at.line, at.column, record->type);
    temp->source = record;
    temp->slot = allocSlot(record->type, &temp->global);
    record = temp;
  }
  std::vector<Expr*> args = parseArgs();
  args.insert(args.begin(), record);
  std::vector<ParamInfo> params(method->params.begin() + 1, method->params.end());
  std::vector<Expr*> rest(args.begin() + 1, args.end());
  checkArgs(params, rest, method->name, at);
  std::copy(rest.begin(), rest.end(), args.begin() + 1);
  CallExpr* c = program_->expr<CallExpr>(at.line, at.column,
                                         method->result ? method->result : BuiltinTypes::instance().voidType);
  c->routine = method;
  c->args = std::move(args);
  return c;
}

}  // namespace zorva::scripting
