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
  size_t Size() const { return entries_.size() - holes_ + pending_.size(); }

  /// Calls `f` on each component, in order; `f` may change the list.
  template <class F>
  void ForEach(F&& f) {
    ++walking_;
    // Index loop: entries_ does not grow during the walk (additions are pending).
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (Component* c = entries_[i].component) f(c);
    }
    if (--walking_ == 0) Settle();
  }

 private:
  struct Entry {
    Component* component;
    int order;
    uint64_t sequence;
    bool operator<(const Entry& other) const {
      return order != other.order ? order < other.order : sequence < other.sequence;
    }
  };
  void Settle();
  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  size_t holes_ = 0;
  int walking_ = 0;
};

}  // namespace Engine
