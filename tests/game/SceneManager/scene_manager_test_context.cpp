/*
 * Registers InitStep with the engine's reflection, so that its two counting methods can be reached
 * by name.
 */
#include "tests/game/SceneManager/scene_manager_test_context.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SceneManager::Testing {

ENGINE_REFLECT(Tarnwick::SceneManager::Testing::InitStep, Engine::Component) {
  type.Method("Begin", &InitStep::Begin);
  type.Method("Initialized", &InitStep::Initialized);
}

}  // namespace Tarnwick::SceneManager::Testing
