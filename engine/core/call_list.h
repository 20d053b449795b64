#pragma once
// The live components of one call point, sorted by execution order then creation order. Changes
// made while the list is being walked (a component enabled, disabled or destroyed by another's
// Update) take effect safely: removals leave a hole that the walk skips, additions wait until the
// walk ends and are called from the next frame on.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

namespace Engine {

class Component;

class CallList {
 public:
  void Add(Component* component, int order, uint64_t sequence);
  void Remove(Component* component, int order, uint64_t sequence);
  size_t Size() const { return components_.size() - holes_ + pending_.size(); }

  /// Calls `f` on each component, in order; `f` may change the list. An exception thrown by a
  /// call goes to `onError` with the component (nullptr if the call removed it) and the walk goes
  /// on with the next one. One try block around the whole walk, not one per call: a handler in
  /// the loop body would cost every call, and the walk is the engine's hottest path.
  template <class F, class OnError>
  void ForEach(F&& f, OnError&& onError) {
    ++walking_;
    // The list does not grow during the walk (additions are pending), and the sort keys sit apart
    // from the pointers, so the walk is as dense as a raw pointer array.
    const size_t count = components_.size();
    size_t i = 0;
    for (;;) {
      try {
        for (; i < count; ++i)
          if (Component* c = components_[i]) f(c);
        break;
      } catch (const std::exception& error) {
        onError(components_[i], error);
        ++i;
      }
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
