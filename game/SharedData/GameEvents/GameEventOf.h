#pragma once
// GameEventOf<Args...> and GameEventListenerOf<Args...>: the generic game event with one to four
// arguments and the generic listener that answers it. They are one family in one file because
// each calls into the other. Arguments are those inspector events carry (bool, int, float,
// string, vectors, quaternions, object pointers) and are passed unchanged to every listener.
//
// Level data names only concrete types: FloatGameEvent, FloatGameEventListener and the like
// derive from these and are reflected with Engine::Asset and Engine::Component as their bases.

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "game/SharedData/GameEvents/ListenerList.h"

namespace Tarnwick::SharedData::GameEvents {

template <class... Args>
class GameEventListenerOf;

/// Logs the warning of a raising that no listener hears.
void WarnNobodyListening(const Engine::Asset& event);

template <class... Args>
class GameEventOf : public Engine::Asset {
  static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "game events take one to four arguments");

 public:
  using Listener = GameEventListenerOf<Args...>;

  /// Appends `listener` unless it is listed already.
  void AddListener(Listener& listener) { listeners_.Add(listener); }
  /// Removes `listener` if it is listed; otherwise nothing happens.
  void RemoveListener(Listener& listener) { listeners_.Remove(listener); }

  /// Passes the arguments to the listeners, the most recently added first (see
  /// ListenerList::AnswerNewestFirst). With none it only logs a warning.
  void Raise(Args... args) {
    if (listeners_.Empty()) return WarnNobodyListening(*this);
    listeners_.AnswerNewestFirst([&](Listener& listener) { listener.OnEventRaised(args...); });
  }

 private:
  ListenerList<Listener> listeners_;
};

/// A component that relays each raising of its event to its response while it is enabled. The
/// typed listeners hold the two as their fields `gameEvent` and `response` and return them here.
template <class... Args>
class GameEventListenerOf : public Engine::Component {
 public:
  /// The event listened to; nullptr when the level data left it empty or it was destroyed.
  virtual GameEventOf<Args...>* GameEvent() const = 0;
  /// The inspector event that answers each raising.
  virtual Engine::InspectorEvent<Args...>& Response() = 0;

  /// Called by the event on each raising: raises `Response()` with the same arguments.
  void OnEventRaised(Args... args) { Response().Raise(args...); }

  /// Listens to the event; without an event this is the null-reference error.
  void OnEnable() override { RequireGameEvent().AddListener(*this); }
  /// Stops listening to the event; without an event this is the null-reference error.
  void OnDisable() override { RequireGameEvent().RemoveListener(*this); }

 protected:
  /// The event, or the null-reference error naming the field that holds it.
  virtual GameEventOf<Args...>& RequireGameEvent() const = 0;
};

}  // namespace Tarnwick::SharedData::GameEvents
