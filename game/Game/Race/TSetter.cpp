/*
 * Looks up the course time closest to the entity and writes it to a shared variable.
 */
#include "game/Game/Race/TSetter.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"

void TSetter::Start() { t->value = path->GetVertexPath().GetClosestTimeOnPath(GetTransform().GetPosition()); }

ENGINE_REFLECT(TSetter, Engine::Component) {
  type.Field("path", &TSetter::path);
  type.Field("t", &TSetter::t);
}
