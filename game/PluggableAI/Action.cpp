/*
 * Registers the action base type with reflection; it has no fields.
 */
#include "game/PluggableAI/Action.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::PluggableAI::Action, Engine::Asset) {}
