#pragma once
// Reflection: each component, asset and plain record type declares its serialised fields and the
// methods that level data may call, once, beside the type (see reflect.h). The registry built from
// those declarations creates objects by type name, reads and writes level data, copies entity
// trees and names the field that held a missing reference.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace Engine {

class Object;
class ReadContext;
class WriteContext;
class RemapContext;
using Json = nlohmann::json;

/// How one C++ field type is read from level data, written back, copied and searched. One static
/// table per field type (field_traits.h); every field of that type shares it.
struct FieldOps {
  std::string (*describe)();
  void (*read)(void* field, const Json& json, ReadContext& context);
  void (*write)(const void* field, Json& json, WriteContext& context);
  void (*copy)(void* destination, const void* source);
  void (*remap)(void* field, const RemapContext& context);
  /// Appends to `path` the place (".name", "[2]") of `reference` inside the field; false if absent.
  bool (*locate)(const void* field, const void* reference, std::string& path);
};

struct FieldInfo {
  std::string name;
  const FieldOps* ops = nullptr;
  /// Address of the field inside an owner (an Object* for objects, the record itself otherwise).
  std::function<void*(void* owner)> address;
  /// The field names a file under the assets root that the asset's LoadContent reads (see
  /// TypeBuilder::ContentFile).
  bool namesContentFile = false;
};

struct MethodInfo {
  std::string name;
  std::vector<ValueKind> parameters;
  std::function<void(Object& target, std::span<const Value> arguments)> invoke;
};

/// An entry of the level editor's asset-creation menu.
struct MenuEntry {
  std::string path;         // "Shared Data/Variables/Float"
  std::string defaultName;  // "New Float Variable"
  int order = 0;
};

enum class TypeKind { Object, Entity, Component, Asset, Record };

class TypeInfo;
void SetTypeBasics(TypeInfo& info, const char* qualifiedName, const void* key, const void* baseKey, TypeKind kind,
                   std::function<std::unique_ptr<Object>()> factory, std::function<std::shared_ptr<void>()> records,
                   unsigned hooks);

/// Call points a component type overrides; the engine dispatches only those.
enum HookBits : unsigned {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookStart = 1u << 3,
  kHookDrawGizmos = 1u << 4,
  kHookPrepareBeforeWake = 1u << 5,
};

class TypeInfo {
 public:
  const std::string& Name() const { return name_; }
  TypeKind Kind() const { return kind_; }
  const TypeInfo* Base() const { return base_; }
  bool IsA(const TypeInfo& other) const;
  bool IsAbstract() const { return !factory_; }

  /// Own fields after the base type's, in declaration order.
  std::span<const FieldInfo> Fields() const { return allFields_; }
  const FieldInfo* FindField(std::string_view name) const;
  /// Searches this type, then its bases.
  const MethodInfo* FindMethod(std::string_view name) const;
  std::span<const MethodInfo> OwnMethods() const { return methods_; }

  /// Execution order of a component type: 0 by default, explicit, or relative to another type.
  int ExecutionOrder() const { return executionOrder_; }
  unsigned Hooks() const { return hooks_; }
  const std::optional<MenuEntry>& Menu() const { return menu_; }

  /// A new object of this type with its default field values; nullptr for abstract types.
  std::unique_ptr<Object> CreateObject() const;
  /// A new record (plain struct) of this type; only for records.
  std::shared_ptr<void> CreateRecord() const;

  /// Marks `object` as being of this type (for objects created in code, not by CreateObject).
  void Adopt(Object& object) const;

 private:
  friend class TypeRegistry;
  friend class TypeBuilderBase;
  friend void SetTypeBasics(TypeInfo&, const char*, const void*, const void*, TypeKind,
                            std::function<std::unique_ptr<Object>()>, std::function<std::shared_ptr<void>()>, unsigned);
  std::string name_;
  TypeKind kind_ = TypeKind::Component;
  const void* key_ = nullptr;
  const void* baseKey_ = nullptr;
  const TypeInfo* base_ = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<FieldInfo> allFields_;
  std::vector<MethodInfo> methods_;
  std::function<std::unique_ptr<Object>()> factory_;
  std::function<std::shared_ptr<void>()> recordFactory_;
  std::optional<int> explicitOrder_;
  const void* orderTargetKey_ = nullptr;
  int orderOffset_ = 0;
  int executionOrder_ = 0;
  unsigned hooks_ = 0;
  std::optional<MenuEntry> menu_;
};

/// Identifies a C++ type without RTTI: the address of a per-type static.
template <class T>
const void* TypeKey() {
  static const char key = 0;
  return &key;
}

class TypeRegistry {
 public:
  /// All reflected types; built on first use from the declarations of every linked file.
  static const TypeRegistry& Get();

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* FindByKey(const void* key) const;
  std::span<const TypeInfo* const> All() const { return ordered_; }

  /// Called by the static registrars of reflect.h before main.
  static void Declare(const void* key, std::function<void(TypeInfo&)> describe);

 private:
  TypeRegistry() = default;
  void Build();
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::vector<const TypeInfo*> ordered_;
};

/// The reflected type of T; a type that was never declared is a programming error.
const TypeInfo& TypeOfKey(const void* key, const char* what);
template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo& info = TypeOfKey(TypeKey<T>(), __PRETTY_FUNCTION__);
  return info;
}

}  // namespace Engine
