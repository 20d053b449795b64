#pragma once
// Ref<T>: a small handle to an engine object that reads as missing once its target is destroyed.
// Fields that name other entities, components or assets hold Refs, so wiring left empty by the
// level data, or pointing at something destroyed since, fails safely.

#include <type_traits>

#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace Engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->GetId() : ObjectId{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The target, or nullptr when the reference is empty or its target was destroyed.
  T* Get() const { return static_cast<T*>(FindObject(id_)); }
  bool IsMissing() const { return Get() == nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

  /// Dereferencing a missing reference is an authoring error (see NullReferenceError).
  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }
  T& Require() const {
    T* target = Get();
    if (!target) throw NullReferenceError(this);
    return *target;
  }

  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  ObjectId id_;
};

}  // namespace Engine
