/*
 * Registers the resolver base component for reflection, with no fields of its own.
 */
#include "game/CommonTools/Resolvers/AbstractResolver.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(Tarnwick::CommonTools::Resolvers::AbstractResolver, Engine::Component) {}
