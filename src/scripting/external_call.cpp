#include "scripting/external_call.h"

#include <QByteArray>
#include <QFileInfo>
#include <QLibrary>

#include <ffi.h>

namespace zorva::scripting {

namespace {

[[noreturn]] void externalError(const QString& msg) { throwRuntime("EExternalError", msg); }

bool isWide(const Type* t) {
  const QString n = t->name.toLower();
  return n == "widestring" || n == "unicodestring" || n == "pwidechar";
}

ffi_type* ffiTypeOf(const Type* t) {
  switch (t->kind) {
    case TypeKind::Integer:
      switch (t->bits) {
        case 8: return t->isUnsigned ? &ffi_type_uint8 : &ffi_type_sint8;
        case 16: return t->isUnsigned ? &ffi_type_uint16 : &ffi_type_sint16;
        case 32: return t->isUnsigned ? &ffi_type_uint32 : &ffi_type_sint32;
        default: return t->isUnsigned ? &ffi_type_uint64 : &ffi_type_sint64;
      }
    case TypeKind::Boolean: return &ffi_type_uint8;
    case TypeKind::Char: return &ffi_type_uint16;
    case TypeKind::Float: return &ffi_type_double;
    default: return &ffi_type_pointer;
  }
}

void resolve(ExternalInfo& x) {
  if (x.resolved) return;
  // A library found once stays loaded for the rest of the run (QLibrary's
  // object going away does not unload it): its routines may be called again.
  // A name without a suffix gets the system's (.so, .dll).
  QLibrary library(x.library);
  library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (!library.load()) externalError("Cannot load library \"" + x.library + "\"");
  const QFunctionPointer address = library.resolve(x.function.toUtf8().constData());
  if (!address) {
    library.unload();
    externalError("Cannot find \"" + x.function + "\" in \"" + x.library + "\"");
  }
  x.address = reinterpret_cast<void*>(address);
  x.resolved = true;
}

// Storage for one argument, kept alive for the duration of the call.
struct ArgSlot {
  int64_t i = 0;
  uint8_t b = 0;
  uint16_t ch = 0;
  int32_t i32 = 0;
  double f = 0;
  void* p = nullptr;
  QByteArray bytes;
  std::u16string wide;
};

}  // namespace

Value ExternalCallExpr::call(RunContext& c) {
  ExternalInfo& x = *routine->external;
  resolve(x);
  const size_t n = args.size();
  std::vector<ffi_type*> types(n);
  std::vector<void*> values(n);
  std::vector<ArgSlot> argSlots(n);
  std::vector<Value*> refs(n, nullptr);
  for (size_t k = 0; k < n; ++k) {
    const ParamInfo& p = routine->params[k];
    ArgSlot& s = argSlots[k];
    if (p.byRef) {
      // An integer variable passed by address.
      refs[k] = args[k]->ref(c);
      s.i = refs[k]->i;
      s.i32 = static_cast<int32_t>(s.i);
      s.p = p.type->bits == 64 ? static_cast<void*>(&s.i) : static_cast<void*>(&s.i32);
      types[k] = &ffi_type_pointer;
      values[k] = &s.p;
      continue;
    }
    types[k] = ffiTypeOf(p.type);
    switch (p.type->kind) {
      case TypeKind::Integer:
        s.i = args[k]->i(c);
        s.i32 = static_cast<int32_t>(s.i);
        values[k] = p.type->bits == 64 ? static_cast<void*>(&s.i) : static_cast<void*>(&s.i32);
        if (p.type->bits == 8) {
          s.b = static_cast<uint8_t>(s.i);
          values[k] = &s.b;
        } else if (p.type->bits == 16) {
          s.ch = static_cast<uint16_t>(s.i);
          values[k] = &s.ch;
        }
        break;
      case TypeKind::Boolean:
        s.b = args[k]->i(c) ? 1 : 0;
        values[k] = &s.b;
        break;
      case TypeKind::Char:
        s.ch = static_cast<uint16_t>(args[k]->i(c));
        values[k] = &s.ch;
        break;
      case TypeKind::Float:
        s.f = args[k]->f(c);
        values[k] = &s.f;
        break;
      case TypeKind::String:
        if (isWide(p.type)) {
          s.wide = args[k]->s(c).toStdU16String();
          s.p = s.wide.data();
        } else {
          s.bytes = args[k]->s(c).toLocal8Bit();
          s.p = s.bytes.data();  // zero-terminated by QByteArray
        }
        values[k] = &s.p;
        break;
      default: s.p = args[k]->v(c).obj; values[k] = &s.p;
    }
  }
  Type* rt = routine->result;
  ffi_type* rtype = rt ? ffiTypeOf(rt) : &ffi_type_void;
  ffi_cif cif;
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(n), rtype, types.data()) != FFI_OK)
    externalError("Cannot prepare the call of \"" + x.function + "\"");
  union {
    ffi_arg word;
    double f;
    void* p;
    uint64_t u64;
  } result{};
  ffi_call(&cif, reinterpret_cast<void (*)()>(x.address), &result, values.data());
  for (size_t k = 0; k < n; ++k) {
    if (!refs[k]) continue;
    refs[k]->i = routine->params[k].type->bits == 64 ? argSlots[k].i : argSlots[k].i32;
    args[k]->afterWrite(c);
  }
  Value r;
  if (!rt) return r;
  switch (rt->kind) {
    case TypeKind::Integer:
      switch (rt->bits) {
        case 8: r.i = rt->isUnsigned ? static_cast<uint8_t>(result.word) : static_cast<int8_t>(result.word); break;
        case 16: r.i = rt->isUnsigned ? static_cast<uint16_t>(result.word) : static_cast<int16_t>(result.word); break;
        case 32:
          r.i = rt->isUnsigned ? static_cast<int64_t>(static_cast<uint32_t>(result.word))
                               : static_cast<int32_t>(result.word);
          break;
        default: r.i = static_cast<int64_t>(result.u64);
      }
      break;
    case TypeKind::Boolean: r.i = static_cast<uint8_t>(result.word) != 0; break;
    case TypeKind::Char: r.i = static_cast<uint16_t>(result.word); break;
    case TypeKind::Float: r.f = result.f; break;
    case TypeKind::String:
      if (result.p) {
        if (isWide(rt))
          r.s = QString::fromUtf16(static_cast<const char16_t*>(result.p));
        else
          r.s = QString::fromLocal8Bit(static_cast<const char*>(result.p));
      }
      break;
    default: r.obj = static_cast<ScriptObject*>(result.p);
  }
  return chargeResult(c, std::move(r));
}

}  // namespace zorva::scripting
