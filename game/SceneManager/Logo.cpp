/*
 * Counts up frame time and, once the logo's duration is reached, has the LifeCycleManager open the
 * first scene.
 */
#include "game/SceneManager/Logo.h"

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/CommonTools/Managers.h"
#include "game/SceneManager/LifeCycleManager.h"

namespace Tarnwick::SceneManager {

void Logo::Update() {
  logoTimeCounter_ += Engine::Time::DeltaTime();
  // With a duration of 2 and frames of 0.5 s, the fourth frame passes.
  if (logoEnded_ || logoTimeCounter_ < logoDuration) return;
  // Set before the request, so later frames do not repeat it, even if it throws.
  logoEnded_ = true;
  LifeCycleManager* manager = CommonTools::Managers::Of(GetWorld()).Get<LifeCycleManager>();
  if (!manager) throw Engine::AuthoringError("no LifeCycleManager is loaded to open the first scene");
  manager->LoadFirstScene();
}

ENGINE_REFLECT(Tarnwick::SceneManager::Logo, Engine::Component) { type.Field("logoDuration", &Logo::logoDuration); }

}  // namespace Tarnwick::SceneManager
