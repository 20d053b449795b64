#include "engine/core/call_list.h"

namespace Engine {

void CallList::Add(Component* component, int order, uint64_t sequence) {
  Entry entry{component, order, sequence};
  if (walking_ > 0) {
    pending_.push_back(entry);
    return;
  }
  entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry), entry);
}

void CallList::Remove(Component* component, int order, uint64_t sequence) {
  auto pending = std::find_if(pending_.begin(), pending_.end(), [component](const Entry& e) { return e.component == component; });
  if (pending != pending_.end()) {
    pending_.erase(pending);
    return;
  }
  Entry key{component, order, sequence};
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key);
  if (it == entries_.end() || it->component != component) return;
  it->component = nullptr;
  ++holes_;
  if (walking_ == 0 && holes_ * 2 > entries_.size()) Settle();
}

void CallList::Settle() {
  if (holes_ > 0) {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
  }
  if (!pending_.empty()) {
    entries_.insert(entries_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    std::stable_sort(entries_.begin(), entries_.end());
  }
}

}  // namespace Engine
