/*
 * Asks the LifeCycleManager for the first scene when the clip ends or when the time limit runs
 * out. Both ways meet in OnVideoCompleted, whose flag stops the timer.
 */
#include "game/SceneManager/LogoVideo.h"

#include <utility>

#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/CommonTools/Managers.h"
#include "game/SceneManager/LifeCycleManager.h"

namespace Tarnwick::SceneManager {

void LogoVideo::Awake() {
  videoPlayer = GetEntity().GetComponent<Engine::VideoPlayer>();
  completed_ = videoPlayer->loopPointReached.AddListener([this] { OnVideoCompleted(); }, this);
}

void LogoVideo::OnDestroy() {
  // The player may be destroyed first, hence the check; zeroing the id keeps it from being removed
  // twice.
  if (Engine::VideoPlayer* player = videoPlayer.Get(); player && completed_ != 0)
    player->loopPointReached.RemoveListener(std::exchange(completed_, 0));
}

void LogoVideo::Update() {
  if (asked_) return;
  shownFor_ += Engine::Time::DeltaTime();
  // A 4-second clip asks through the listener at its end, so this limit of 10 is not reached.
  if (shownFor_ >= kLongestLogo) OnVideoCompleted();  // the clip is taken as done
}

void LogoVideo::OnVideoCompleted() {
  // Set before anything can throw, so Update does not ask again every frame.
  asked_ = true;
  LifeCycleManager* manager = CommonTools::Managers::Of(GetWorld()).Get<LifeCycleManager>();
  if (!manager) throw Engine::AuthoringError("no LifeCycleManager is loaded to open the first scene");
  manager->LoadFirstScene();
}

ENGINE_REFLECT(Tarnwick::SceneManager::LogoVideo, Engine::Component) {
  type.Field("videoPlayer", &LogoVideo::videoPlayer);
}

}  // namespace Tarnwick::SceneManager
