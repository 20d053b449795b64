/*
 * Holds the sort key that Rails reads when assigning starting lanes.
 */
#include "game/Game/Race/RailElement.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT(RailElement, Engine::Component) { type.Field("order", &RailElement::order); }
