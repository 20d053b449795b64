/*
 * Collects type descriptions in two stages and answers lookups on them. Declare only queues a key
 * and a callback; the first TypeRegistry::Get runs the callbacks, links bases, merges inherited
 * fields, settles execution orders and sorts the types by name. Build runs once, so a type
 * declared after that first Get stays unknown. A description that can't be resolved, such as a
 * missing base or a clashing name, ends the process with a line on stderr.
 */
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace Engine {
namespace {

struct Declaration {
  const void* key;
  std::function<void(TypeInfo&)> describe;
};

// Function-local so that registrars of any file may run first.
std::vector<Declaration>& Declarations() {
  static std::vector<Declaration> declarations;
  return declarations;
}

}  // namespace

void TypeRegistry::Declare(const void* key, std::function<void(TypeInfo&)> describe) {
  Declarations().push_back({key, std::move(describe)});
}

const TypeRegistry& TypeRegistry::Get() {
  // The registry is allocated and never deleted, so TypeInfo pointers held by objects stay valid
  // through static destruction. A describe callback must not call Get, because re-entering the
  // initialisation of a static is undefined behaviour.
  static TypeRegistry* registry = [] {
    auto* r = new TypeRegistry();
    r->Build();
    return r;
  }();
  return *registry;
}

void TypeRegistry::Build() {
  for (const Declaration& d : Declarations()) {
    auto info = std::make_unique<TypeInfo>();
    d.describe(*info);
    types_.push_back(std::move(info));
  }
  // Bases are linked after every callback has run, so a type may be declared before its base.
  std::unordered_map<const void*, TypeInfo*> byKey;
  for (auto& t : types_) byKey[t->key_] = t.get();
  for (auto& t : types_) {
    if (t->baseKey_) {
      auto it = byKey.find(t->baseKey_);
      if (it == byKey.end()) {
        std::fprintf(stderr, "type %s names a base type that was never reflected\n", t->name_.c_str());
        std::abort();
      }
      t->base_ = it->second;
    }
  }
  // Fields: the base's first. Execution order: explicit, else relative to the target, else 0.
  std::unordered_map<const TypeInfo*, int> state;  // 1 visiting, 2 done
  std::function<void(TypeInfo&)> resolve = [&](TypeInfo& t) {
    if (state[&t] == 2) return;
    if (state[&t] == 1) {
      std::fprintf(stderr, "execution order of %s depends on itself\n", t.name_.c_str());
      std::abort();
    }
    // Marked before the recursion: meeting a type still in state 1 means its chain of bases and
    // order targets leads back to itself.
    state[&t] = 1;
    // The base must be finished first, since its merged field list and its order are read below.
    if (t.base_) resolve(const_cast<TypeInfo&>(*t.base_));
    t.allFields_ = t.base_ ? t.base_->allFields_ : std::vector<FieldInfo>{};
    t.allFields_.insert(t.allFields_.end(), t.fields_.begin(), t.fields_.end());
    if (t.explicitOrder_) {
      t.executionOrder_ = *t.explicitOrder_;
    } else if (t.orderTargetKey_) {
      auto it = byKey.find(t.orderTargetKey_);
      if (it == byKey.end()) {
        std::fprintf(stderr, "type %s is ordered after or before a type that was never reflected\n", t.name_.c_str());
        std::abort();
      }
      resolve(*it->second);
      // A target at order 50 with an offset of -1 gives 49. An explicit order wins over a target,
      // and a target over the order inherited from a component base.
      t.executionOrder_ = it->second->executionOrder_ + t.orderOffset_;
    } else if (t.base_ && t.base_->Kind() == TypeKind::Component) {
      t.executionOrder_ = t.base_->executionOrder_;
    }
    state[&t] = 2;
  };
  for (auto& t : types_) resolve(*t);
  // Level data names components and assets by their short names, so those must be unique; a
  // record is only ever the type of a field, and may share its short name with one of them
  // (the AI's Transition record and the scene overlay's Transition component).
  std::unordered_map<std::string, const TypeInfo*> names, records;
  for (auto& t : types_) {
    auto& taken = t->kind_ == TypeKind::Record ? records : names;
    if (!taken.emplace(t->name_, t.get()).second) {
      std::fprintf(stderr, "two reflected types are named %s\n", t->name_.c_str());
      std::abort();
    }
    ordered_.push_back(t.get());
  }
  // Among equal names the one level data can name comes first, which is the one Find answers.
  std::sort(ordered_.begin(), ordered_.end(), [](const TypeInfo* a, const TypeInfo* b) {
    if (a->name_ != b->name_) return a->name_ < b->name_;
    return a->kind_ != TypeKind::Record && b->kind_ == TypeKind::Record;
  });
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = std::lower_bound(ordered_.begin(), ordered_.end(), name,
                             [](const TypeInfo* t, std::string_view n) { return t->Name() < n; });
  // lower_bound gives the first name not less than the one asked for, which may be a different
  // name, so equality is checked.
  return it != ordered_.end() && (*it)->Name() == name ? *it : nullptr;
}

const TypeInfo* TypeRegistry::FindByKey(const void* key) const {
  for (const auto& t : types_)
    if (t->key_ == key) return t.get();
  return nullptr;
}

const TypeInfo& TypeOfKey(const void* key, const char* what) {
  const TypeInfo* info = TypeRegistry::Get().FindByKey(key);
  if (!info) {
    std::fprintf(stderr, "type was never reflected: %s\n", what);
    std::abort();
  }
  return *info;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo& f : allFields_)
    if (f.name == name) return &f;
  return nullptr;
}

// Searches from the derived type towards the base, so a derived method hides a base method of the
// same name. FindField walks a list with the base's fields first, so there the base's field wins.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    for (const MethodInfo& m : t->methods_)
      if (m.name == name) return &m;
  return nullptr;
}

std::unique_ptr<Object> TypeInfo::CreateObject() const {
  if (!factory_) return nullptr;
  std::unique_ptr<Object> object = factory_();
  object->type_ = this;
  return object;
}

std::shared_ptr<void> TypeInfo::CreateRecord() const { return recordFactory_ ? recordFactory_() : nullptr; }

void TypeInfo::Adopt(Object& object) const { object.type_ = this; }

void SetTypeBasics(TypeInfo& info, const char* qualifiedName, const void* key, const void* baseKey, TypeKind kind,
                   std::function<std::unique_ptr<Object>()> factory, std::function<std::shared_ptr<void>()> records,
                   unsigned hooks) {
  std::string_view name = qualifiedName;
  // "Engine::Transform" has its last colons at 6, so 8 characters go and "Transform" is left; a
  // name without colons is kept whole.
  if (const size_t colon = name.rfind("::"); colon != std::string_view::npos) name.remove_prefix(colon + 2);
  info.name_ = std::string(name);
  info.key_ = key;
  info.baseKey_ = baseKey;
  info.kind_ = kind;
  info.factory_ = std::move(factory);
  info.recordFactory_ = std::move(records);
  info.hooks_ = hooks;
}

}  // namespace Engine
