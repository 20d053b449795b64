/*
 * Counts readiness reports on one shared instance and raises an event once enough have come. Awake
 * claims the instance, Start handles the case where no report is needed, and MetaLoaded handles
 * the rest.
 */
#include "game/GameTemplate/MetaLoader.h"

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Tarnwick::GameTemplate {

MetaLoader* MetaLoader::Instance = nullptr;

void MetaLoader::Awake() {
  if (Instance) {
    Engine::World::Current().Destroy(GetEntity());
    return;
  }
  Instance = this;
}

void MetaLoader::Start() {
  if (Instance == this && AreAllMetaLoaded()) AllMetaLoaded.Raise();
}

void MetaLoader::OnDestroy() {
  // A destroyed duplicate must not clear the loader in charge.
  if (Instance == this) Instance = nullptr;
}

void MetaLoader::MetaLoaded() {
  // The count goes to Instance, not this, so a report wired to a duplicate still counts.
  MetaLoader* loader = Instance;
  if (!loader) throw Engine::AuthoringError("a report came while no MetaLoader is loaded to count it");
  ++loader->metaLoadedCount;
  if (loader->AreAllMetaLoaded()) loader->AllMetaLoaded.Raise();
}

}  // namespace Tarnwick::GameTemplate

ENGINE_REFLECT(Tarnwick::GameTemplate::MetaLoader, Engine::Component) {
  using Tarnwick::GameTemplate::MetaLoader;
  type.Field("metaToWait", &MetaLoader::metaToWait);
  type.Field("AllMetaLoaded", &MetaLoader::AllMetaLoaded);
  type.Method("MetaLoaded", &MetaLoader::MetaLoaded);
}
