/*
 * Reflects the road base without fields, and the fixed-width road's width.
 */
#include "game/Game/Race/RoadSurface.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(RoadSurface, Engine::Component) {}

ENGINE_REFLECT(FixedWidthRoad, RoadSurface) { type.Field("width", &FixedWidthRoad::width); }
