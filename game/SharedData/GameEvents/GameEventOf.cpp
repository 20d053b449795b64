/*
 * Holds the parts of the game events that need no template in the header: the warning for an
 * unheard raising, and the registration of each named event and listener with the engine's
 * reflection. Two helper templates describe an event and a listener, and a macro applies them to
 * each pair.
 */
#include "game/SharedData/GameEvents/GameEventOf.h"

#include "engine/base/log.h"
#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::GameEvents {

// Both forms pass the asset's name as log context. An argument-free event called Door also starts
// its text with "Hey, Door's speaking".
void WarnNobodyListening(const Engine::Asset& event, bool carriesArguments) {
  const std::string name = event.GetName();
  if (carriesArguments)
    Engine::Log::Warning("It seems that I have been raised but nobody is listening to me. Maybe something is wrong?",
                         name);
  else
    Engine::Log::Warning("Hey, " + name +
                             "'s speaking, it seems that I have been raised but nobody is listening to me. Maybe "
                             "something is wrong?",
                         name);
}

namespace {

// Every named event is raised from level data and sits in the Event sub-menu under `label`.
template <class E>
void DescribeEvent(Engine::TypeBuilder<E>& type, const std::string& label, int order) {
  type.Method("Raise", &E::Raise);
  // The label "Int Game Event" gives the menu path "Shared Data/Event/Int Game Event" and the
  // default name "New Int Game Event".
  type.Menu("Shared Data/Event/" + label, "New " + label, order);
}

template <class L>
void DescribeListener(Engine::TypeBuilder<L>& type) {
  type.Field("gameEvent", &L::gameEvent);
  type.Field("response", &L::response);
}

}  // namespace

// Each named event with its listener, under the names level data uses.
#define GAME_EVENT_AND_LISTENER(Event, label, order)                          \
  ENGINE_REFLECT(Event, Engine::Asset) { DescribeEvent(type, label, order); } \
  ENGINE_REFLECT(Event##Listener, Engine::Component) { DescribeListener(type); }

// The macro pastes "Listener" onto the first argument, so each event listed here needs a type of
// that name, as GameEvent has GameEventListener.
GAME_EVENT_AND_LISTENER(GameEvent, "Game Event", -7999)
GAME_EVENT_AND_LISTENER(EntityGameEvent, "Entity Game Event", -7899)
GAME_EVENT_AND_LISTENER(TransformGameEvent, "Transform Game Event", -7898)
GAME_EVENT_AND_LISTENER(StringGameEvent, "String Game Event", -7799)
GAME_EVENT_AND_LISTENER(IntGameEvent, "Int Game Event", -7798)
GAME_EVENT_AND_LISTENER(FloatGameEvent, "Float Game Event", -7797)
GAME_EVENT_AND_LISTENER(BoolGameEvent, "Bool Game Event", -7796)
GAME_EVENT_AND_LISTENER(Vector2GameEvent, "Vector2 Game Event", -7699)
GAME_EVENT_AND_LISTENER(Vector3GameEvent, "Vector3 Game Event", -7698)
GAME_EVENT_AND_LISTENER(QuaternionGameEvent, "Quaternion Game Event", -7697)

#undef GAME_EVENT_AND_LISTENER

}  // namespace Tarnwick::SharedData::GameEvents
