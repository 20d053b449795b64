#pragma once
// ListenerList<TListener>: the listener components of a game event. It is run-time state of the
// event asset, never serialised, so every run starts with no listener.

#include "engine/core/asset.h"
#include "engine/core/guarded_call.h"
#include "engine/core/listeners.h"
#include "engine/core/ref.h"

namespace Tarnwick::SharedData::GameEvents {

template <class TListener>
class ListenerList {
 public:
  bool Empty() const { return listeners_.Count() == 0; }

  /// Appends `listener` unless it is listed already (identity): never listed twice.
  void Add(TListener& listener) {
    if (!Find(listener)) listeners_.Add(&listener);
  }
  /// Removes `listener` if it is listed; otherwise nothing happens.
  void Remove(TListener& listener) { listeners_.Remove(Find(listener)); }

  /// Calls `answer(listener)` from the newest listener to the oldest, each as a guarded call: one
  /// that throws is reported with its name and the rest are still answered. The list is walked as
  /// Engine::Listeners walks: a listener removed meanwhile (itself or another) is not answered
  /// afterwards, and one added meanwhile waits for the next raising. Listeners destroyed without
  /// leaving are skipped.
  template <class Answer>
  void AnswerNewestFirst(Answer&& answer) {
    listeners_.ForEachNewestFirst([&](const Engine::Ref<TListener>& entry) {
      if (TListener* listener = entry.Get()) Engine::GuardedCall(*listener, [&] { answer(*listener); });
    });
  }

 private:
  Engine::ListenerId Find(TListener& listener) const {
    return listeners_.Find([&](const Engine::Ref<TListener>& entry) { return entry == &listener; });
  }

  Engine::Listeners<Engine::Ref<TListener>> listeners_;
};

}  // namespace Tarnwick::SharedData::GameEvents
