#pragma once
// RuntimeSet<T>: a data asset listing the things that exist at the moment (the runners, the
// giants, the walls). Components add themselves while they are live and remove themselves when
// they stop; readers iterate `Items` directly. The set outlives scenes, so a reseter empties it
// when a scene that uses it starts.
//
// The named sets below, like the game's own, are this template itself; RuntimeSet.cpp declares
// each name to the engine once, with Engine::Asset as its base. `Items` is run-time state, never
// read from a file.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Tarnwick::SharedData::RuntimeSets {

namespace detail {
// Objects are the same element when they are the same object, also once destroyed: two
// destroyed members are not confused with each other.
template <class T>
bool SameElement(const Engine::Ref<T>& a, const Engine::Ref<T>& b) {
  return a.Id() == b.Id();
}
template <class T>
bool SameElement(const T& a, const T& b) {
  return a == b;
}
// Vectors are the same element only when equal component by component: the vectors' own == has
// a tolerance, and a set must keep positions that differ by less than it apart.
inline bool SameElement(Engine::Vector2 a, Engine::Vector2 b) { return a.x == b.x && a.y == b.y; }
inline bool SameElement(Engine::Vector3 a, Engine::Vector3 b) { return Engine::Vector3::ExactlyEqual(a, b); }
}  // namespace detail

template <class T>
class RuntimeSet : public Engine::Asset {
 public:
  using ElementType = T;

  /// In the order of addition; a removal closes the gap. Readers may reorder it.
  std::vector<T> Items;

  /// Appends `element` unless an equal one is already listed.
  void Add(const T& element) {
    if (Find(element) == Items.end()) Items.push_back(element);
  }
  /// Removes the first element equal to `element`; nothing when there is none.
  void Remove(const T& element) {
    if (auto found = Find(element); found != Items.end()) Items.erase(found);
  }

 private:
  typename std::vector<T>::iterator Find(const T& element) {
    return std::find_if(Items.begin(), Items.end(), [&](const T& item) { return detail::SameElement(item, element); });
  }
};

/// Scene entities and transforms compared by identity, strings character by character, and
/// points of the moment compared exactly, component by component.
using EntityRuntimeSet = RuntimeSet<Engine::Ref<Engine::Entity>>;
using TransformRuntimeSet = RuntimeSet<Engine::Ref<Engine::Transform>>;
using StringRuntimeSet = RuntimeSet<std::string>;
using Vector2RuntimeSet = RuntimeSet<Engine::Vector2>;
using Vector3RuntimeSet = RuntimeSet<Engine::Vector3>;

/// Declares a named set to the engine: the asset-creation menu lists it in the Runtime Set
/// sub-menu as `label` at `order` (lower first).
template <class S>
void DescribeRuntimeSet(Engine::TypeBuilder<S>& type, const std::string& label, int order) {
  type.Menu("Shared Data/Runtime Set/" + label, "New " + label + " Runtime Set", order);
}

}  // namespace Tarnwick::SharedData::RuntimeSets
