#pragma once
// InspectorEvent<Args...>: a serialised event of a component. Persistent listeners come from the
// level data (target object, method name, optional constant argument); run-time listeners are
// added in code. Raise calls the persistent ones first, in their authored order, then the
// run-time ones in the order they were added. Every listener is called: one that throws an
// authoring error is reported (see GuardedCall) and neither the others nor the caller notice.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/guarded_call.h"
#include "engine/core/listeners.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace Engine {

class Entity;

/// One listener set in the level data.
struct PersistentListener {
  ObjectId target;
  /// As written in the file, for the message when the target is gone. Interned: the instances of
  /// a prefab share the names their listeners were written with.
  std::string_view targetName;
  const MethodInfo* method = nullptr;
  /// A constant; without it the event's own arguments are passed. Shared and never changed, so
  /// that the copies Instantiate makes of a listener cost no copy of it.
  std::shared_ptr<const Value> argument;
};

/// The part of every inspector event that does not depend on its argument types.
class PersistentListeners {
 public:
  size_t Count() const { return listeners_.Count(); }
  /// Reads each listener in authored order.
  template <class Read>
  void ForEach(Read&& read) const {
    listeners_.ForEach(read);
  }
  void Add(PersistentListener listener) { listeners_.Add(std::move(listener)); }
  /// Calls each listener in authored order; a destroyed target is skipped with an error line.
  /// False when a listener destroyed this list (its event's owner).
  bool Raise(std::span<const Value> eventArguments);

 private:
  Listeners<PersistentListener> listeners_;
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
  else if constexpr (std::is_convertible_v<T, std::string> || std::is_same_v<T, std::string_view>)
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

  /// Adds a run-time listener; the id removes it again. `listener`, when given, is the object the
  /// callback belongs to, named in the error line if the callback throws.
  ListenerId AddListener(Callback callback, const Object* listener = nullptr) {
    return runtime_.Add({std::move(callback), listener ? listener->GetId() : ObjectId{}});
  }
  void RemoveListener(ListenerId id) { runtime_.Remove(id); }
  void RemoveAllListeners() { runtime_.Clear(); }
  /// Persistent listeners only; those added at run time are not counted.
  size_t PersistentEventCount() const { return persistent_.Count(); }
  size_t RuntimeListenerCount() const { return runtime_.Count(); }

  /// Calls every listener (see the file comment); listeners may add and remove listeners, and
  /// destroy the event's owner, while they are called.
  void Raise(Args... args) {
    if (persistent_.Count() > 0) {
      const Value values[sizeof...(Args) + 1] = {ToValue(args)..., Value()};
      if (!persistent_.Raise(std::span<const Value>(values, sizeof...(Args)))) return;
    }
    runtime_.ForEach([&](const RuntimeListener<Args...>& l) { GuardedCall(l.listener, [&] { l.callback(args...); }); });
  }

  PersistentListeners& Persistent() { return persistent_; }
  const PersistentListeners& Persistent() const { return persistent_; }

 private:
  PersistentListeners persistent_;
  Listeners<RuntimeListener<Args...>> runtime_;
};

}  // namespace Engine
