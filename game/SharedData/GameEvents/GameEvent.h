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
  /// Appends `listener` unless it is registered already.
  void RegisterListener(GameEventListener& listener) { _listeners.Add(listener); }
  /// Removes `listener` if it is registered; otherwise nothing happens.
  void UnregisterListener(GameEventListener& listener) { _listeners.Remove(listener); }

  /// Answers the registered listeners, the most recently registered first (see
  /// ListenerList::AnswerNewestFirst). With none it only logs a warning naming this asset.
  void Raise();

 private:
  ListenerList<GameEventListener> _listeners;
};

}  // namespace Tarnwick::SharedData::GameEvents
