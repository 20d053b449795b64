#pragma once
// Declaring a type to the engine, once, beside its definition (in its .cpp file):
//
//   ENGINE_REFLECT(SpeedController, Engine::Component) {
//     type.Field("timeToFullSpeed", &SpeedController::timeToFullSpeed);
//     type.Method("Run", &SpeedController::Run);
//     type.ExecuteAfter(Engine::TypeKey<Rails>());
//   }
//
// Game types set their execution order through the attributes of game/CommonTools/Utils
// (ExecuteAfterAttribute, ExecuteBeforeAttribute, ExecutionOrderAttribute), which call the three
// order setters below; engine types, which cannot see those, call the setters directly.
//
//   ENGINE_REFLECT_RECORD(FloatReference) { type.Field("useConstant", &FloatReference::useConstant); }
//
// Records (plain serialisable structs) also declare `static constexpr bool kReflectedRecord = true;`
// in their definition so that fields of their type are read as records.

#include <string>
#include <type_traits>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/field_traits.h"
#include "engine/core/type_info.h"

namespace Engine {

namespace detail {
// References and const are stripped first, so `const std::string&` and `std::string` parameters
// get the same ValueKind.
template <class T>
struct MethodParameter {
  using Type = std::remove_cvref_t<T>;
  static constexpr ValueKind kKind = KindOfArgument<Type>();
};

// Unpacks one argument for a parameter of type P, the counterpart of the kind recorded by
// MethodParameter. std::get throws if the Value holds another type.
template <class P>
P FromValue(const Value& value) {
  using T = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<T, bool>) {
    return std::get<bool>(value);
  } else if constexpr (std::is_same_v<T, int>) {
    return std::get<int>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    // An event's int may feed a float parameter, as ReadListeners allows, so a held 2 arrives as
    // 2.0f.
    return std::holds_alternative<int>(value) ? static_cast<float>(std::get<int>(value)) : std::get<float>(value);
  } else if constexpr (std::is_convertible_v<std::string, T>) {
    // A `const std::string&` parameter binds to the string inside the Value, so it must not be
    // kept after the call.
    return std::get<std::string>(value);
  } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion>) {
    return std::get<T>(value);
  } else {
    static_assert(std::is_pointer_v<T>,
                  "method parameters are bool, int, float, string, vectors, rotations or object pointers");
    // Objects travel as ids and are looked up at the time of the call, so a target destroyed since
    // then arrives as nullptr.
    return static_cast<T>(FindObject(std::get<ObjectArg>(value).id));
  }
}
}  // namespace detail

/// Builds the TypeInfo of T while the registry is being made.
class TypeBuilderBase {
 public:
  explicit TypeBuilderBase(TypeInfo& info) : info_(info) {}
  void ExecutionOrder(int order) { info_.explicitOrder_ = order; }
  void ExecuteAfter(const void* targetKey, int step = 10) {
    info_.orderTargetKey_ = targetKey, info_.orderOffset_ = step;
  }
  void ExecuteBefore(const void* targetKey, int step = 10) {
    info_.orderTargetKey_ = targetKey, info_.orderOffset_ = -step;
  }
  /// An entry of the asset-creation menu; `order` sorts entries (lower first).
  void Menu(std::string path, std::string defaultName, int order = 0) {
    info_.menu_ = MenuEntry{std::move(path), std::move(defaultName), order};
  }

 protected:
  void AddField(FieldInfo field) { info_.fields_.push_back(std::move(field)); }
  void MarkLastFieldContentFile() { info_.fields_.back().namesContentFile = true; }
  void AddMethod(MethodInfo method) { info_.methods_.push_back(std::move(method)); }
  TypeInfo& info_;
};

template <class T>
class TypeBuilder : public TypeBuilderBase {
 public:
  using TypeBuilderBase::TypeBuilderBase;

  // The member may belong to a base of T. The stored function returns the field's address inside a
  // given owner, and OpsFor supplies the operations for its type.
  template <class F, class Owner>
  void Field(std::string name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    AddField({std::move(name), &OpsFor<F>(), [member](void* owner) -> void* { return &(Cast(owner)->*member); }});
  }

  /// A field naming a file under the assets root whose bytes the asset's LoadContent reads (a
  /// font's TrueType file): an asynchronous scene load reads them ahead, on a worker.
  template <class Owner>
  void ContentFile(std::string name, std::string Owner::*member) {
    static_assert(std::is_base_of_v<Asset, T>);
    Field(std::move(name), member);
    MarkLastFieldContentFile();
  }

  // Takes non-const member functions that return void. The parameter kinds are recorded in order,
  // for ReadListeners to compare with a constant or with the event's arguments.
  template <class Owner, class... P>
  void Method(std::string name, void (Owner::*method)(P...)) {
    static_assert(std::is_base_of_v<Owner, T> && std::is_base_of_v<Object, T>);
    static_assert(sizeof...(P) <= 2, "methods called by level data take at most two arguments");
    MethodInfo info{std::move(name), {detail::MethodParameter<P>::kKind...}, {}};
    info.invoke = [method](Object& target, std::span<const Value> arguments) {
      // The target must be a T. ReadListeners ensures this by finding the method through the
      // target's own type.
      Invoke(static_cast<T&>(target), method, arguments, std::index_sequence_for<P...>{});
    };
    AddMethod(std::move(info));
  }

 private:
  // An object's void* must have been made from its Object*, because the cast goes back through
  // Object* to apply any offset between the two types. A record's void* must point to the T
  // itself.
  static T* Cast(void* owner) {
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<T*>(static_cast<Object*>(owner));
    else
      return static_cast<T*>(owner);
  }
  // Expands to one FromValue per parameter, so the span must hold at least as many Values as the
  // method has parameters.
  template <class Owner, class... P, size_t... I>
  static void Invoke(T& target, void (Owner::*method)(P...), [[maybe_unused]] std::span<const Value> arguments,
                     std::index_sequence<I...>) {
    (target.*method)(detail::FromValue<P>(arguments[I])...);
  }
};

/// Fills what the C++ type itself tells: name, base, kind, factory, overridden call points.
template <class T, class Base>
void Fill(TypeInfo& info, const char* qualifiedName) {
  TypeKind kind = TypeKind::Record;
  unsigned hooks = 0;
  if constexpr (std::is_base_of_v<Component, T>) {
    kind = TypeKind::Component;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) hooks |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::OnDrawGizmos), void (Component::*)()>) hooks |= kHookDrawGizmos;
    if constexpr (!std::is_same_v<decltype(&T::PrepareBeforeWake), void (Component::*)()>)
      hooks |= kHookPrepareBeforeWake;
  } else if constexpr (std::is_base_of_v<Asset, T>) {
    kind = TypeKind::Asset;
  } else if constexpr (std::is_base_of_v<Entity, T>) {
    kind = TypeKind::Entity;
  } else if constexpr (std::is_same_v<Object, T>) {
    kind = TypeKind::Object;
  }
  std::function<std::unique_ptr<Object>()> factory;
  std::function<std::shared_ptr<void>()> records;
  if constexpr (std::is_base_of_v<Object, T>) {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      factory = [] { return std::unique_ptr<Object>(new T()); };
    }
  } else {
    records = [] { return std::make_shared<T>(); };
  }
  SetTypeBasics(info, qualifiedName, TypeKey<T>(), std::is_void_v<Base> ? nullptr : TypeKey<Base>(), kind,
                std::move(factory), std::move(records), hooks);
}

/// Registers T under its unqualified name at static initialisation.
template <class T, class Base>
struct TypeRegistrar {
  // The lambda outlives the constructor, so it captures only pointers to things that last as long
  // as the program: a string literal and a function.
  TypeRegistrar(const char* qualifiedName, void (*describe)(TypeBuilder<T>&)) {
    TypeRegistry::Declare(TypeKey<T>(), [qualifiedName, describe](TypeInfo& info) {
      Fill<T, Base>(info, qualifiedName);
      TypeBuilder<T> builder(info);
      describe(builder);
    });
  }
};

}  // namespace Engine

// ## pastes its operands unexpanded, so the outer macro expands them first: engineDescribe and a
// counter of 3 give engineDescribe3.
#define ENGINE_REFLECT_CONCAT_(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT_(a, b)

// Declares the describe function, so that the registrar can take its address, and ends with the
// function's head, so that the braces after the macro become its body. The id keeps the names of
// several types in one file apart.
#define ENGINE_REFLECT_IMPL_(Type, BaseType, id)                                                   \
  static void ENGINE_REFLECT_CONCAT(engineDescribe, id)(::Engine::TypeBuilder<Type> & type);       \
  static const ::Engine::TypeRegistrar<Type, BaseType> ENGINE_REFLECT_CONCAT(engineRegistrar, id){ \
      #Type, &ENGINE_REFLECT_CONCAT(engineDescribe, id)};                                          \
  static void ENGINE_REFLECT_CONCAT(engineDescribe, id)([[maybe_unused]] ::Engine::TypeBuilder<Type> & type)

/// Declares an object type (component, asset) and its base type.
#define ENGINE_REFLECT(Type, BaseType) ENGINE_REFLECT_IMPL_(Type, BaseType, __COUNTER__)
/// Declares a plain serialisable record.
#define ENGINE_REFLECT_RECORD(Type) ENGINE_REFLECT_IMPL_(Type, void, __COUNTER__)
