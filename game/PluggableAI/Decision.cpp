/*
 * Registers the decision base type with reflection; it has no fields.
 */
#include "game/PluggableAI/Decision.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::PluggableAI::Decision, Engine::Asset) {}
