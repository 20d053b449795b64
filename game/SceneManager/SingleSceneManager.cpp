/*
 * Loads or unloads one named scene on request. Both calls only start the work and return; the
 * scene changes later.
 */
#include "game/SceneManager/SingleSceneManager.h"

#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace Tarnwick::SceneManager {

void SingleSceneManager::Open() { GetWorld().Scenes().LoadSceneAsync(sceneName, loadSceneMode); }

void SingleSceneManager::Close() {
  Engine::SceneManager& scenes = GetWorld().Scenes();
  // Unloading is requested only for a scene the manager finds by name, so closing one that is not
  // there does nothing.
  if (scenes.GetSceneByName(sceneName)) scenes.UnloadSceneAsync(sceneName);
}

ENGINE_REFLECT(Tarnwick::SceneManager::SingleSceneManager, Engine::Component) {
  type.Field("sceneName", &SingleSceneManager::sceneName);
  type.Field("loadSceneMode", &SingleSceneManager::loadSceneMode);
  type.Method("Open", &SingleSceneManager::Open);
  type.Method("Close", &SingleSceneManager::Close);
}

}  // namespace Tarnwick::SceneManager
