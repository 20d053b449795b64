#pragma once
// Listeners<T>: the listener list every event of the engine and the game keeps. A listener is
// any value (a callback, a handle to a component) that the event knows how to call; the list
// only decides which entries a walk visits, so that all events agree on what happens when the
// list changes while it is being walked:
//   - a listener removed during a walk is not visited afterwards (its entry becomes a tombstone,
//     and its storage stays valid until the outermost walk ends, so a listener may remove itself);
//   - a listener added during a walk is visited from the next walk on;
//   - the list may be destroyed by a listener (its owner destroyed): the walk ends at once and
//     the entries live until the outermost walk returns.
// The list is never copied per walk: a walk reads the entries by index, and tombstones are
// compacted once no walk is left. Entries are held by value; an addition made during a walk waits
// in the outermost walk, on the walker's stack, until that walk ends, so the listener being called
// never moves and an idle list holds nothing but its entries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

/// Names one listener of one list; 0 names none.
using ListenerId = uint32_t;

template <class T>
class Listeners {
 public:
  Listeners() = default;
  /// Copies the listeners that are not removed; a walk in progress stays with the original.
  Listeners(const Listeners& other) { CopyFrom(other); }
  Listeners& operator=(const Listeners& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }
  ~Listeners() {
    if (!walks_) return;
    // Destroyed by one of its listeners: every walk in progress stops, and the outermost keeps
    // the entries (the one being called among them) until it returns.
    Walk* outermost = walks_;
    for (Walk* walk = walks_; walk; walk = walk->outer) {
      walk->listGone = true;
      outermost = walk;
    }
    outermost->keptAlive = std::move(entries_);
  }

  /// Appends `listener`; the id removes it again.
  ListenerId Add(T listener) {
    (walks_ ? Outermost().added : entries_).push_back(Entry{++nextId_, std::move(listener)});
    return nextId_;
  }
  /// Removes the listener of `id`; an unknown or already removed id does nothing.
  void Remove(ListenerId id) {
    if (id == 0) return;
    if (walks_ && std::erase_if(Outermost().added, [id](const Entry& entry) { return entry.id == id; })) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].id != id) continue;
      if (walks_) {
        entries_[i].id = 0;
        ++removed_;
      } else {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }
  void Clear() {
    if (!walks_) return entries_.clear();
    Outermost().added.clear();
    for (Entry& entry : entries_)
      if (entry.id != 0) entry.id = 0, ++removed_;
  }
  size_t Count() const { return entries_.size() - removed_ + (walks_ ? Outermost().added.size() : 0); }

  /// The id of the first listener for which `match(listener)` holds, or 0.
  template <class Match>
  ListenerId Find(Match&& match) const {
    for (const std::vector<Entry>* list : {&entries_, Added()})
      for (const Entry& entry : *list)
        if (entry.id != 0 && match(entry.listener)) return entry.id;
    return 0;
  }

  /// Calls `call(listener)` on each listener from the oldest to the newest. False when a listener
  /// destroyed the list: the caller must then not touch the list's owner either.
  template <class Call>
  bool ForEach(Call&& call) {
    if (entries_.empty()) return true;
    Walk walk(*this);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && !walk.listGone; ++i)
      if (Entry& entry = entries_[i]; entry.id != 0) call(entry.listener);
    return !walk.listGone;
  }
  /// Reads each listener, oldest first, for code that only reads the list (writing it out,
  /// copying it): nothing may add or remove a listener meanwhile.
  template <class Read>
  void ForEach(Read&& read) const {
    for (const std::vector<Entry>* list : {&entries_, Added()})
      for (const Entry& entry : *list)
        if (entry.id != 0) read(std::as_const(entry.listener));
  }
  /// Calls `call(listener)` on each listener from the newest to the oldest; false as ForEach.
  template <class Call>
  bool ForEachNewestFirst(Call&& call) {
    if (entries_.empty()) return true;
    Walk walk(*this);
    for (size_t i = entries_.size(); i-- > 0 && !walk.listGone;)
      if (Entry& entry = entries_[i]; entry.id != 0) call(entry.listener);
    return !walk.listGone;
  }

 private:
  struct Entry {
    ListenerId id;  // 0 once removed during a walk
    T listener;
  };
  /// A walk in progress, on the walker's stack; also ended by an exception leaving the call.
  struct Walk {
    explicit Walk(Listeners& list) : list(&list), outer(list.walks_) { list.walks_ = this; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() {
      if (listGone) return;
      list->walks_ = outer;
      if (!outer) list->Compact(added);
    }
    Listeners* list;
    Walk* outer;
    bool listGone = false;
    std::vector<Entry> added;  // in the outermost walk only
    std::vector<Entry> keptAlive;
  };

  Walk& Outermost() const {
    Walk* walk = walks_;
    while (walk->outer) walk = walk->outer;
    return *walk;
  }
  /// What waits to join the list: the outermost walk's additions, or nothing.
  const std::vector<Entry>* Added() const {
    static const std::vector<Entry> none;
    return walks_ ? &Outermost().added : &none;
  }
  void Compact(std::vector<Entry>& added) {
    if (removed_ != 0) std::erase_if(entries_, [](const Entry& entry) { return entry.id == 0; });
    removed_ = 0;
    entries_.insert(entries_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  }
  void CopyFrom(const Listeners& other) {
    for (const std::vector<Entry>* list : {&other.entries_, other.Added()})
      for (const Entry& entry : *list)
        if (entry.id != 0) entries_.push_back(entry);
    nextId_ = std::max(nextId_, other.nextId_);
  }

  std::vector<Entry> entries_;
  Walk* walks_ = nullptr;  // the innermost walk in progress
  uint32_t removed_ = 0;   // tombstones waiting for the end of the outermost walk
  ListenerId nextId_ = 0;
};

/// A listener added in code: its callback and, for the error line when the callback throws, the
/// object it belongs to (none for a plain callback).
template <class... Args>
struct RuntimeListener {
  std::function<void(Args...)> callback;
  ObjectId listener;
};

}  // namespace Engine
