/*
 * Raises the steps' event, then counts their reports until they match the number of listeners set
 * in the level data.
 */
#include "game/SceneManager/SceneInitializer.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SceneManager {

void SceneInitializer::InitScene() {
  // Reset before the raise, because a step may report during it and that report must count.
  initializersDoneCount = 0;
  initializers.Raise();
  // Without steps no report would come, so completion is raised here.
  if (initializers.PersistentEventCount() == 0) OnSceneInitialized.Raise();
}

void SceneInitializer::InitializationDone() {
  ++initializersDoneCount;
  if (static_cast<size_t>(initializersDoneCount) >= initializers.PersistentEventCount()) OnSceneInitialized.Raise();
}

ENGINE_REFLECT(Tarnwick::SceneManager::SceneInitializer, Engine::Component) {
  type.Field("initializers", &SceneInitializer::initializers);
  type.Field("OnSceneInitialized", &SceneInitializer::OnSceneInitialized);
  type.Method("InitScene", &SceneInitializer::InitScene);
  type.Method("InitializationDone", &SceneInitializer::InitializationDone);
}

}  // namespace Tarnwick::SceneManager
