#include "engine/core/guarded_call.h"

#include "engine/base/log.h"
#include "engine/core/world.h"

namespace Engine {

void ReportCallError(const Callee& callee, const std::exception& error) {
  // Without a world (a listener called while none runs) there is no one to name the callee.
  if (const World* world = World::TryCurrent())
    world->ReportCallError(FindObject(callee.object), error, callee.method);
  else
    Log::Error(error.what());
}

}  // namespace Engine
