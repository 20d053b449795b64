/*
 * Registers the provider base class for reflection, with no fields or methods.
 */
#include "game/UI/Pagination/AbstractPaginatedContentProvider.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(AbstractPaginatedContentProvider, Engine::Component) {}
