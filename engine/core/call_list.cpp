/*
 * Keeps components sorted by key and lets the list change while it is being walked. During a walk,
 * additions wait in pending_ and removals leave null holes, so positions do not shift; Settle then
 * closes the holes and merges the waiting entries.
 */
#include "engine/core/call_list.h"

namespace Engine {

void CallList::Add(Component* component, int order, uint64_t sequence) {
  const Key key{order, sequence};
  if (walking_ > 0) {
    pending_.push_back({component, key});
    return;
  }
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), key) - keys_.begin();
  keys_.insert(keys_.begin() + at, key);
  components_.insert(components_.begin() + at, component);
}

void CallList::Remove(Component* component, int order, uint64_t sequence) {
  auto pending =
      std::find_if(pending_.begin(), pending_.end(), [component](const Entry& e) { return e.component == component; });
  // An entry still waiting has no slot yet, so dropping it leaves no hole.
  if (pending != pending_.end()) {
    pending_.erase(pending);
    return;
  }
  const Key key{order, sequence};
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key) - keys_.begin();
  // Ignores a component that is not in the list or whose slot is already a hole.
  if (static_cast<size_t>(at) == keys_.size() || components_[static_cast<size_t>(at)] != component) return;
  components_[static_cast<size_t>(at)] = nullptr;
  ++holes_;
  // Compacting waits until more than half the slots are holes: with 10 slots, the sixth removal
  // triggers it.
  if (walking_ == 0 && holes_ * 2 > components_.size()) Settle();
}

void CallList::Settle() {
  if (holes_ > 0) {
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
      if (!components_[i]) continue;
      components_[kept] = components_[i];
      keys_[kept] = keys_[i];
      ++kept;
    }
    components_.resize(kept);
    keys_.resize(kept);
    holes_ = 0;
  }
  for (const Entry& entry : pending_) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), entry.key) - keys_.begin();
    keys_.insert(keys_.begin() + at, entry.key);
    components_.insert(components_.begin() + at, entry.component);
  }
  pending_.clear();
}

}  // namespace Engine
