#pragma once
// ListenerList<TListener>: the listeners of a game event, in registration order, and the one way
// a raising walks them. It is run-time state of the event asset, never serialised, so every run
// starts with no listener.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/ref.h"

namespace Tarnwick::SharedData::GameEvents {

/// Logs that a raising of `event` stopped because responses removed other listeners, leaving the
/// list shorter (`count`) than the next index to answer.
void ReportListenersShrank(const Engine::Asset& event, std::size_t index, std::size_t count);

template <class TListener>
class ListenerList {
 public:
  bool Empty() const { return listeners_.empty(); }

  /// Appends `listener` unless it is listed already (identity): never listed twice.
  void Add(TListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
      listeners_.emplace_back(&listener);
  }
  /// Removes `listener` if it is listed; otherwise nothing happens.
  void Remove(TListener& listener) {
    if (auto found = std::find(listeners_.begin(), listeners_.end(), &listener); found != listeners_.end())
      listeners_.erase(found);
  }

  /// Calls `answer(listener)` from the newest listener to the oldest. The list is read again at
  /// each index, not copied: a listener that removes itself is removed safely and the rest are
  /// still answered, and one added meanwhile lands past the start index and waits for the next
  /// raising. Responses that remove other listeners shift the indices still to come (a listener
  /// may be answered twice or skipped); once the list is shorter than the next index the raising
  /// stops with an error line in the log. Listeners destroyed without leaving are skipped.
  template <class Answer>
  void AnswerNewestFirst(const Engine::Asset& event, Answer&& answer) {
    for (std::size_t index = listeners_.size(); index-- > 0;) {
      if (index >= listeners_.size()) return ReportListenersShrank(event, index, listeners_.size());
      if (TListener* listener = listeners_[index].Get()) answer(*listener);
    }
  }

 private:
  std::vector<Engine::Ref<TListener>> listeners_;
};

}  // namespace Tarnwick::SharedData::GameEvents
