#pragma once

#include "engine/core/asset.h"
#include "game/SharedData/GameEvents/ListenerList.h"

namespace Tarnwick::SharedData::GameEvents {

class GameEventListener;

/// A signal without argument, shared as a data asset: anything that can call a method raises it
/// (level data wires other components' events to `Raise`), and the GameEventListeners enabled in
/// the scenes answer it. Sender and receivers share only this asset.
class GameEvent : public Engine::Asset {
 public:
  /// Appends `listener` unless it is listed already.
  void AddListener(GameEventListener& listener) { listeners_.Add(listener); }
  /// Removes `listener` if it is listed; otherwise nothing happens.
  void RemoveListener(GameEventListener& listener) { listeners_.Remove(listener); }

  /// Answers the listeners, the most recently added first (see ListenerList::AnswerNewestFirst).
  /// With none it only logs a warning naming this asset.
  void Raise();

 private:
  ListenerList<GameEventListener> listeners_;
};

}  // namespace Tarnwick::SharedData::GameEvents
