/*
 * Holds the one part of the generic events that needs no template arguments, so every GameEventOf
 * instantiation shares it.
 */
#include "game/SharedData/GameEvents/GameEventOf.h"

#include "engine/base/log.h"

namespace Tarnwick::SharedData::GameEvents {

void WarnNobodyListening(const Engine::Asset& event) {
  Engine::Log::Warning("It seems that I have been raised but nobody is listening to me. Maybe something is wrong?",
                       event.GetName());
}

}  // namespace Tarnwick::SharedData::GameEvents
