// Str, Val and the two-argument PosEx: the conversions of the Pascal run-time library that
// write into variables of the caller.
#include "scripting/compiler.h"
#include "scripting/text_functions.h"

#include <algorithm>

namespace zorva::scripting {

namespace {

// Val(text, v, code): the number in `text` goes into `v` and `code` becomes 0; on a text
// that is not a number, `v` becomes 0 and `code` is the position of the first bad character.
struct ValExpr : Expr {
  Expr* text = nullptr;
  Expr* target = nullptr;
  Expr* code = nullptr;
  bool isCall() const override { return true; }
  Value v(RunContext& c) override {
    const QString s = text->s(c);
    int64_t bad = 0;
    if (target->type->kind == TypeKind::Float) {
      bool ok = false;
      const double d = s.trimmed().toDouble(&ok);
      if (ok && !s.trimmed().isEmpty() && !s.endsWith(u' ')) {
        target->ref(c)->f = d;
      } else {
        target->ref(c)->f = 0;
        bad = std::max<int64_t>(1, s.size());
        for (qsizetype k = 0; k < s.size(); ++k) {
          if (!QString(".-+eE0123456789 ").contains(s[k])) {
            bad = k + 1;
            break;
          }
        }
      }
    } else {
      qsizetype start = 0;
      while (start < s.size() && s[start] == u' ') ++start;
      const std::optional<int64_t> n = parseInteger(s.mid(start));
      if (n && start < s.size()) {
        target->ref(c)->i = wrapInteger(target->type, *n);
      } else {
        target->ref(c)->i = 0;
        bad = start + 1;
        for (qsizetype k = start; k < s.size(); ++k) {
          const bool sign = k == start && (s[k] == u'-' || s[k] == u'+');
          if (!s[k].isDigit() && !sign) {
            bad = k + 1;
            break;
          }
          bad = k + 2;
        }
      }
    }
    target->afterWrite(c);
    code->ref(c)->i = wrapInteger(code->type, bad);
    code->afterWrite(c);
    return Value();
  }
};

// Str(x[:width[:decimals]], s): the text of an integer or a real into a string variable,
// right-aligned in `width`; a real without decimals in scientific form.
struct StrExpr : Expr {
  Expr* number = nullptr;
  Expr* width = nullptr;     // null when not given
  Expr* decimals = nullptr;  // null when not given
  Expr* target = nullptr;
  bool isCall() const override { return true; }
  Value v(RunContext& c) override {
    const int64_t w = width ? width->i(c) : 0;
    const int64_t d = decimals ? decimals->i(c) : 0;
    // The padding the script picks is charged before the text is built (a real has at most
    // a few hundred characters of its own: its decimals stop at 216).
    c.chargeText(std::clamp<int64_t>(w, 0, int64_t{1} << 40));
    QString text;
    const Type* type = number->type;
    if (type->kind == TypeKind::Float) {
      text = strReal(number->f(c), w, width != nullptr, d, decimals != nullptr);
    } else if (type->kind == TypeKind::Boolean) {
      text = number->i(c) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
      if (w > text.size()) text = text.rightJustified(static_cast<qsizetype>(w), u' ');
    } else if (type->kind == TypeKind::Enum) {
      // An enumeration's name, padded on the right as Free Pascal pads it.
      const int64_t n = number->i(c);
      qsizetype index = n - type->low;  // the engine's own enumerations count from their low
      if (!type->enumValues.empty()) {
        const auto it = std::find(type->enumValues.begin(), type->enumValues.end(), n);
        index = it == type->enumValues.end() ? -1 : it - type->enumValues.begin();
      }
      if (index < 0 || index >= type->enumNames.size()) throwRuntime("ERangeError", "Range check error");
      text = type->enumNames[index];
      if (w > text.size()) text = text.leftJustified(static_cast<qsizetype>(w), u' ');
    } else {
      const int64_t n = number->i(c);
      const bool u64 = number->type->bits == 64 && number->type->isUnsigned;
      text = u64 ? QString::number(static_cast<uint64_t>(n)) : QString::number(n);
      if (w > text.size()) text = text.rightJustified(static_cast<qsizetype>(w), u' ');
    }
    c.chargeText(text.size());
    target->ref(c)->s = std::move(text);
    target->afterWrite(c);
    return Value();
  }
};

}  // namespace

bool isConversionRoutine(const QString& name) { return name == "str" || name == "val"; }

Expr* Compiler::compileConversion(const QString& name, std::vector<Expr*>& args, const Token& t) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  auto variable = [&](Expr* e) {
    if (!e->assignable()) error("Variable expected", t);
    return e;
  };
  if (name == "str") {
    if (args.size() != 2) error("Wrong number of arguments for 'Str'", t);
    StrExpr* e = program_->expr<StrExpr>(t.line, t.column, bt.voidType);
    if (auto* spec = dynamic_cast<WidthSpecExpr*>(args[0])) {
      e->width = spec->width;
      e->decimals = spec->decimals;
      args[0] = spec->value;
    }
    const TypeKind k = args[0]->type->kind;
    if (k != TypeKind::Integer && k != TypeKind::Float && k != TypeKind::Boolean && k != TypeKind::Enum)
      error("Str takes an integer, real, Boolean or enumerated value", t);
    if (args[1]->type->kind != TypeKind::String) error("String variable expected", t);
    e->number = args[0];
    e->target = variable(args[1]);
    return e;
  }
  if (args.size() != 3) error("Wrong number of arguments for 'Val'", t);
  const TypeKind k = args[1]->type->kind;
  if (k != TypeKind::Integer && k != TypeKind::Float) error("Numeric variable expected", t);
  if (args[2]->type->kind != TypeKind::Integer) error("Integer variable expected", t);
  ValExpr* e = program_->expr<ValExpr>(t.line, t.column, bt.voidType);
  e->text = coerce(args[0], bt.string, t);
  e->target = variable(args[1]);
  e->code = variable(args[2]);
  return e;
}

}  // namespace zorva::scripting
