#pragma once
// GameEventOf<Args...> and GameEventListenerOf<Args...>: a signal with none to four arguments,
// shared as a data asset, and the component that answers it. Anything that can call a method
// raises an event (level data wires other components' events to `Raise`), and the listeners
// enabled in the scenes answer it; sender and receivers share only the asset. The two are one
// family in one file because each calls into the other. Arguments are those inspector events
// carry (bool, int, float, string, vectors, quaternions, object pointers) and are passed
// unchanged to every listener.
//
// The named forms below are what level data names. They are the templates themselves, not
// classes derived from them, so one template serves every argument type and GameEventOf.cpp
// declares each name to the engine once.

#include <string>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/SharedData/GameEvents/ListenerList.h"

namespace Tarnwick::SharedData::GameEvents {

template <class... Args>
class GameEventListenerOf;

/// Logs the warning of a raising that no listener hears, with the event's name as context. The
/// event without argument also names itself in the sentence.
void WarnNobodyListening(const Engine::Asset& event, bool carriesArguments);

template <class... Args>
class GameEventOf : public Engine::Asset {
  static_assert(sizeof...(Args) <= 4, "game events take at most four arguments");

 public:
  using Listener = GameEventListenerOf<Args...>;

  /// Appends `listener` unless it is listed already.
  void AddListener(Listener& listener) { listeners_.Add(listener); }
  /// Removes `listener` if it is listed; otherwise nothing happens.
  void RemoveListener(Listener& listener) { listeners_.Remove(listener); }

  /// Passes the arguments to the listeners, the most recently added first (see
  /// ListenerList::AnswerNewestFirst). With none it only logs a warning naming this asset.
  void Raise(Args... args) {
    if (listeners_.Empty()) return WarnNobodyListening(*this, sizeof...(Args) > 0);
    listeners_.AnswerNewestFirst([&](Listener& listener) { listener.OnEventRaised(args...); });
  }

 private:
  ListenerList<Listener> listeners_;
};

/// Relays each raising of its event, with the event's arguments, to its own inspector event,
/// whose targets the level data sets. It hears the event exactly while it is enabled.
template <class... Args>
class GameEventListenerOf : public Engine::Component {
 public:
  using InternalEvent = Engine::InspectorEvent<Args...>;

  /// Level data: the event listened to. Serialised and meant as private; public because the
  /// engine's reflection reads public members.
  Engine::Ref<GameEventOf<Args...>> gameEvent;
  /// Level data: what answers each raising.
  InternalEvent response;

  /// Called by the event on each raising: raises `response` with the same arguments.
  void OnEventRaised(Args... args) { response.Raise(args...); }

  /// Listens to `gameEvent`; without an event this is the null-reference error.
  void OnEnable() override { gameEvent->AddListener(*this); }
  /// Stops listening to `gameEvent`; without an event this is the null-reference error.
  void OnDisable() override { gameEvent->RemoveListener(*this); }
};

using GameEvent = GameEventOf<>;
using GameEventListener = GameEventListenerOf<>;

/// A scene entity, or a transform: nullptr for none.
using EntityGameEvent = GameEventOf<Engine::Entity*>;
using EntityGameEventListener = GameEventListenerOf<Engine::Entity*>;
using TransformGameEvent = GameEventOf<Engine::Transform*>;
using TransformGameEventListener = GameEventListenerOf<Engine::Transform*>;

using BoolGameEvent = GameEventOf<bool>;
using BoolGameEventListener = GameEventListenerOf<bool>;
using IntGameEvent = GameEventOf<int>;
using IntGameEventListener = GameEventListenerOf<int>;
using FloatGameEvent = GameEventOf<float>;
using FloatGameEventListener = GameEventListenerOf<float>;
using StringGameEvent = GameEventOf<std::string>;
using StringGameEventListener = GameEventListenerOf<std::string>;
using Vector2GameEvent = GameEventOf<Engine::Vector2>;
using Vector2GameEventListener = GameEventListenerOf<Engine::Vector2>;
using Vector3GameEvent = GameEventOf<Engine::Vector3>;
using Vector3GameEventListener = GameEventListenerOf<Engine::Vector3>;
using QuaternionGameEvent = GameEventOf<Engine::Quaternion>;
using QuaternionGameEventListener = GameEventListenerOf<Engine::Quaternion>;

}  // namespace Tarnwick::SharedData::GameEvents
