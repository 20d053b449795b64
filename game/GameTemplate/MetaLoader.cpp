/*
 * Counts readiness reports on the loader in charge and raises an event once the count reaches the
 * number awaited.
 */
#include "game/GameTemplate/MetaLoader.h"

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/CommonTools/Managers.h"

namespace Tarnwick::GameTemplate {

void MetaLoader::Awake() { CommonTools::Managers::Of(GetWorld()).Claim(*this); }

void MetaLoader::Start() {
  // Reports that came before Start count here too, so the event can be raised both by the last of
  // them and again here.
  if (CommonTools::Managers::Of(GetWorld()).IsInCharge(*this) && AreAllMetaLoaded()) AllMetaLoaded.Raise();
}

void MetaLoader::MetaLoaded() {
  MetaLoader* loader = CommonTools::Managers::Of(GetWorld()).Get<MetaLoader>();
  if (!loader) throw Engine::AuthoringError("a report came while no MetaLoader is loaded to count it");
  // With three entries awaited, the third report raises the event, and a fourth raises it again.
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
