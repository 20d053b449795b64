#pragma once
// DrawList: the live components of one kind that the renderer draws, kept by the components
// themselves (they join when they become live and leave when they stop), in execution order, so
// that a frame reads its lists instead of walking the entity tree for each kind.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_info.h"

namespace Engine {

template <class T>
class DrawList {
 public:
  void Add(T& component) {
    const Key key = KeyOf(component);
    // Components mostly become live in creation order, so this is nearly always an append.
    const auto at =
        keys_.empty() || keys_.back() < key ? keys_.end() : std::lower_bound(keys_.begin(), keys_.end(), key);
    items_.insert(items_.begin() + (at - keys_.begin()), &component);
    keys_.insert(at, key);
  }

  /// Leaves a hole, filled at the next read: unloading a scene removes its components one by
  /// one, and closing each gap at once would make that quadratic.
  void Remove(T& component) {
    const Key key = KeyOf(component);
    for (auto at = std::lower_bound(keys_.begin(), keys_.end(), key); at != keys_.end() && *at == key; ++at) {
      T*& item = items_[at - keys_.begin()];
      if (item != &component) continue;
      item = nullptr;
      ++holes_;
      return;
    }
  }

  /// The live components, in execution order.
  const std::vector<T*>& Items() {
    if (holes_ > 0) {
      size_t kept = 0;
      for (size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]) continue;
        items_[kept] = items_[i];
        keys_[kept++] = keys_[i];
      }
      items_.resize(kept);
      keys_.resize(kept);
      holes_ = 0;
    }
    return items_;
  }

  /// The first live component in execution order; null when there is none.
  T* First() {
    const auto& items = Items();
    return items.empty() ? nullptr : items.front();
  }

 private:
  using Key = std::pair<int, uint64_t>;  // (the type's execution order, the creation order)
  static Key KeyOf(const T& component) { return {component.GetType().ExecutionOrder(), component.Sequence()}; }

  std::vector<T*> items_;  // parallel to keys_; null marks a removed entry
  std::vector<Key> keys_;
  size_t holes_ = 0;
};

}  // namespace Engine
