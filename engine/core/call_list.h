#pragma once
// The live components of one call point, sorted by execution order then creation order. Changes
// made while the list is being walked (a component enabled, disabled or destroyed by another's
// Update) take effect safely: removals leave a hole that the walk skips, additions wait until the
// walk ends and are called from the next frame on.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

class CallList {
 public:
  void Add(Component* component, int order, uint64_t sequence);
  void Remove(Component* component, int order, uint64_t sequence);
  size_t Size() const { return components_.size() - holes_ + pending_.size(); }

  /// Calls `f` on each component, in order; `f` may change the list.
  template <class F>
  void ForEach(F&& f) {
    ++walking_;
    // Index loop over plain pointers: the list does not grow during the walk (additions are
    // pending), and keeping the sort keys apart keeps the walk as dense as a raw pointer array.
    Component* const* items = components_.data();
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
      if (Component* c = items[i]) f(c);
    }
    if (--walking_ == 0) Settle();
  }

 private:
  struct Key {
    int order;
    uint64_t sequence;
    bool operator<(const Key& other) const {
      return order != other.order ? order < other.order : sequence < other.sequence;
    }
  };
  struct Entry {
    Component* component;
    Key key;
  };
  void Settle();
  std::vector<Component*> components_;  // parallel to keys_; nullptr marks a removed entry
  std::vector<Key> keys_;
  std::vector<Entry> pending_;
  size_t holes_ = 0;
  int walking_ = 0;
};

}  // namespace Engine
