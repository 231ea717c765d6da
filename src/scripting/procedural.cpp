/*
 * Builds and compares procedural types. proceduralType interns each signature in a process-wide
 * registry guarded by a mutex and gives back an earlier type whenever sameSignature matches, so
 * equal signatures share one Type that is never freed. sameSignature and sameType call each other
 * to compare results, parameters and nested procedural or array element types. notifyEventType
 * builds TNotifyEvent once, on first use.
 */
#include "scripting/procedural.h"

#include <memory>
#include <mutex>

namespace zorva::scripting {

namespace {

// Types that hold the same values the same way: one type, or two spellings of it
// (Integer and LongInt, two string types, two procedural types with one signature).
bool sameType(const Type* a, const Type* b) {
  if (a == b) return true;
  // Exactly one null, or different kinds, never match.
  if (!a || !b || a->kind != b->kind) return false;
  switch (a->kind) {
    case TypeKind::Integer:
      // Integer spellings match when width, signedness and range all agree.
      return a->bits == b->bits && a->isUnsigned == b->isUnsigned && a->low == b->low && a->high == b->high;
    case TypeKind::Boolean: return a->bits == b->bits;
    case TypeKind::Char:
    case TypeKind::Float:
    case TypeKind::Pointer:
    case TypeKind::Variant: return true;
    // Strings compare only their high bound.
    case TypeKind::String: return a->high == b->high;
    case TypeKind::Enum: return a->enumNames == b->enumNames && a->low == b->low && a->high == b->high;
    case TypeKind::Class: return a->classInfo == b->classInfo;
    case TypeKind::DynArray: return sameType(a->element, b->element);
    case TypeKind::Procedural: return sameSignature(a, b);
    // Any other kind matches only by pointer.
    default: return false;
  }
}

struct Registry {
  std::mutex lock;
  std::vector<std::unique_ptr<Type>> types;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

bool sameSignature(const Type* target, const Type* source) {
  if (target == source) return true;
  if (target->kind != TypeKind::Procedural || source->kind != TypeKind::Procedural) return false;
  if (target->fields.size() != source->fields.size()) return false;
  // A procedure never matches a function.
  if ((target->result == nullptr) != (source->result == nullptr)) return false;
  if (target->result && !sameType(target->result, source->result)) return false;
  for (size_t k = 0; k < target->fields.size(); ++k) {
    // A var parameter never matches a value parameter; parameter names are not compared.
    if (target->fields[k].byRef != source->fields[k].byRef) return false;
    if (!sameType(target->fields[k].type, source->fields[k].type)) return false;
  }
  return true;
}

Type* proceduralType(const std::vector<ParamSpec>& params, Type* result) {
  auto t = std::make_unique<Type>();
  t->kind = TypeKind::Procedural;
  t->result = result;
  for (const ParamSpec& p : params) t->fields.push_back({p.name.toLower(), p.type, p.byRef});
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  // A linear search under the lock; when a match is found the new type is dropped, and the names
  // of the first one registered are kept.
  for (const auto& known : r.types)
    if (sameSignature(known.get(), t.get())) return known.get();
  r.types.push_back(std::move(t));
  return r.types.back().get();
}

Type* notifyEventType() {
  static Type* const t = [] {
    Type* n = proceduralType({{"Sender", BuiltinClasses::instance().tobject->type, false}}, nullptr);
    // The name is set on the shared type, so any later proceduralType call with the same signature
    // returns this same Type named TNotifyEvent.
    n->name = "TNotifyEvent";
    return n;
  }();
  return t;
}

}  // namespace zorva::scripting
