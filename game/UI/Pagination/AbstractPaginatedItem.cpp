/*
 * Registers the item base class for reflection, with no fields or methods.
 */
#include "game/UI/Pagination/AbstractPaginatedItem.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(AbstractPaginatedItem, Engine::Component) {}
