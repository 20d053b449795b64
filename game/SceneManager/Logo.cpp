/*
 * Adds up frame time until the logo's duration is reached, then hands control to
 * LifeCycleManager::LoadFirstScene.
 */
#include "game/SceneManager/Logo.h"

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "game/SceneManager/LifeCycleManager.h"

namespace Tarnwick::SceneManager {

void Logo::Update() {
  logoTimeCounter_ += Engine::Time::DeltaTime();
  if (logoEnded_ || logoTimeCounter_ < logoDuration) return;
  // Set before the call, so neither a later frame nor the throw below leads to a second attempt.
  logoEnded_ = true;
  if (!LifeCycleManager::Instance)
    throw Engine::AuthoringError("no LifeCycleManager is loaded to open the first scene");
  LifeCycleManager::Instance->LoadFirstScene();
}

ENGINE_REFLECT(Tarnwick::SceneManager::Logo, Engine::Component) { type.Field("logoDuration", &Logo::logoDuration); }

}  // namespace Tarnwick::SceneManager
