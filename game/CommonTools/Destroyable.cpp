/*
 * Gives level data a method, exposed through reflection, that asks the world to destroy the
 * component's own entity.
 */
#include "game/CommonTools/Destroyable.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Tarnwick::CommonTools {

void Destroyable::Destroy() { GetWorld().Destroy(GetEntity()); }

}  // namespace Tarnwick::CommonTools

ENGINE_REFLECT(Tarnwick::CommonTools::Destroyable, Engine::Component) {
  type.Method("Destroy", &Tarnwick::CommonTools::Destroyable::Destroy);
}
