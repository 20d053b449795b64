#pragma once
// InspectorEvent<Args...>: a serialised event of a component. Persistent listeners come from the
// level data (target object, method name, optional constant argument); run-time listeners are
// added in code. Invoke calls the persistent ones first, in their authored order, then the
// run-time ones in the order they were added.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace Engine {

class Entity;

/// One listener set in the level data.
struct PersistentListener {
  ObjectId target;
  std::string targetName;  // as written in the file, for messages and writing back
  const MethodInfo* method = nullptr;
  std::optional<Value> argument;  // a constant; without it the event's own arguments are passed
};

/// The part of every inspector event that does not depend on its argument types.
class PersistentListeners {
 public:
  size_t Count() const { return listeners_.size(); }
  const std::vector<PersistentListener>& Listeners() const { return listeners_; }
  void Add(PersistentListener listener) { listeners_.push_back(std::move(listener)); }
  void Clear() { listeners_.clear(); }
  /// Calls each listener; a destroyed target is skipped with an error line.
  void Invoke(std::span<const Value> eventArguments) const;

 private:
  std::vector<PersistentListener> listeners_;
};

template <class T>
Value ToValue(T v) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion>) {
    return Value(v);
  } else if constexpr (std::is_convertible_v<T, std::string>) {
    return Value(std::string(v));
  } else if constexpr (std::is_pointer_v<T>) {
    return v ? Value(ObjectArg{static_cast<const Object*>(v)->GetId()}) : Value(ObjectArg{});
  } else {
    static_assert(sizeof(T) == 0,
                  "inspector event arguments are bool, int, float, string, vectors, rotations or object pointers");
  }
}

template <class T>
constexpr ValueKind KindOfArgument() {
  if constexpr (std::is_same_v<T, bool>)
    return ValueKind::Bool;
  else if constexpr (std::is_same_v<T, int>)
    return ValueKind::Int;
  else if constexpr (std::is_same_v<T, float>)
    return ValueKind::Float;
  else if constexpr (std::is_convertible_v<T, std::string>)
    return ValueKind::String;
  else if constexpr (std::is_same_v<T, Vector2>)
    return ValueKind::Vector2;
  else if constexpr (std::is_same_v<T, Vector3>)
    return ValueKind::Vector3;
  else if constexpr (std::is_same_v<T, Quaternion>)
    return ValueKind::Quaternion;
  else
    return ValueKind::Object;
}

using ListenerId = uint64_t;

template <class... Args>
class InspectorEvent {
 public:
  using Callback = std::function<void(Args...)>;
  static constexpr ValueKind kArgumentKinds[sizeof...(Args) + 1] = {KindOfArgument<Args>()..., ValueKind::None};

  InspectorEvent() = default;
  /// Copies carry the persistent listeners only: run-time listeners belong to the object that
  /// added them, not to copies of the event's owner.
  InspectorEvent(const InspectorEvent& other) : persistent_(other.persistent_) {}
  InspectorEvent& operator=(const InspectorEvent& other) {
    persistent_ = other.persistent_;
    return *this;
  }

  ListenerId AddListener(Callback callback) {
    runtime_.emplace_back(++nextId_, std::move(callback));
    return nextId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(runtime_, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { runtime_.clear(); }
  /// Persistent listeners only; those added at run time are not counted.
  size_t GetPersistentEventCount() const { return persistent_.Count(); }
  size_t GetRuntimeListenerCount() const { return runtime_.size(); }

  void Invoke(Args... args) {
    if (persistent_.Count() > 0) {
      const Value values[sizeof...(Args) + 1] = {ToValue(args)..., Value()};
      persistent_.Invoke(std::span<const Value>(values, sizeof...(Args)));
    }
    if (runtime_.empty()) return;
    // Listeners may add or remove listeners while being called: call a snapshot.
    auto snapshot = runtime_;
    for (auto& [id, callback] : snapshot) callback(args...);
  }

  PersistentListeners& Persistent() { return persistent_; }
  const PersistentListeners& Persistent() const { return persistent_; }

 private:
  PersistentListeners persistent_;
  std::vector<std::pair<ListenerId, Callback>> runtime_;
  ListenerId nextId_ = 0;
};

}  // namespace Engine
