/*
 * Runs one scene change at a time: a launch either starts at once or joins the queue, and the rest
 * is driven by callbacks. TransitionTo puts up the overlay clone, the overlay's animator states
 * call OnEnterTransitionEnded and OnExitTransitionEnded, and the engine's scene-loaded event calls
 * OnSceneLoaded in between. The steps share loadingSceneName, which is non-empty only while a load
 * is still owed, so callbacks that arrive outside that window are ignored.
 */
#include "game/SceneManager/Transitions/SceneTransitionManager.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/CommonTools/Managers.h"

namespace Tarnwick::SceneManager::Transitions {

void SceneTransitionManager::Awake() {
  Engine::World& world = GetWorld();
  // A manager whose claim is refused returns before subscribing, so sceneLoaded_ stays 0 and
  // OnDestroy has nothing to remove.
  if (!CommonTools::Managers::Of(world).Claim(*this)) return;
  sceneLoaded_ =
      world.Scenes().AddSceneLoaded([this](Engine::Scene& scene, Engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

void SceneTransitionManager::OnDestroy() {
  // A duplicate never listened.
  if (sceneLoaded_ != 0) GetWorld().Scenes().RemoveSceneLoaded(std::exchange(sceneLoaded_, 0));
}

void SceneTransitionManager::LaunchTransitionTo(const std::string& sceneName) {
  // The flag is a member and keeps its value, so a later call of the two-argument overload
  // inherits the mode of the last short request.
  nextSceneIsAdditive = false;
  LaunchTransitionTo(sceneName, nullptr);
}

void SceneTransitionManager::LaunchTransitionAdditiveTo(const std::string& sceneName) {
  nextSceneIsAdditive = true;
  LaunchTransitionTo(sceneName, nullptr);
}

void SceneTransitionManager::LaunchTransitionTo(const std::string& sceneName, Transition* transition) {
  // Resolved before anything is queued, so a request without an overlay throws at its caller and
  // leaves the queue untouched.
  Transition* overlay = transition ? transition : defaultTransition.Get();
  if (!overlay) throw Engine::AuthoringError("No transition object");
  // The mode is copied into the request. If an additive request is waiting and a single one
  // follows, the flag turns false but the waiting request still loads additively.
  Request request{sceneName, nextSceneIsAdditive, overlay};
  if (isInTransition)
    waiting_.push_back(std::move(request));
  else
    TransitionTo(std::move(request));
}

void SceneTransitionManager::TransitionTo(Request request) {
  // Resolved again because the request may have waited in the queue while its overlay was
  // destroyed.
  Transition* overlay = request.overlay.Get();
  if (!overlay) {
    Engine::Log::Error("The overlay of the transition to '" + request.sceneName + "' is gone; the scene is not opened",
                       GetEntity().GetName());
    return;
  }
  Engine::World& world = GetWorld();
  Transition& clone = world.Instantiate(*overlay);
  // The clone must outlive the single load it covers, whatever its template carries.
  world.DontDestroyOnLoad(clone.GetEntity());
  // These fields must be set before the clone enters "Loop": IsCurrentOverlay compares against
  // currentTransition, and OnEnterTransitionEnded reads the scene name and mode.
  currentTransition = clone;
  loadingSceneName = std::move(request.sceneName);
  currentIsAdditive_ = request.additive;
  isInTransition = true;
}

bool SceneTransitionManager::IsCurrentOverlay(const Engine::Animator& animator) const {
  const Transition* current = currentTransition.Get();
  // Compares entities by address, so the animator has to sit on the same entity as the Transition;
  // with no running overlay the answer is false.
  return current && &current->GetEntity() == &animator.GetEntity();
}

void SceneTransitionManager::OnEnterTransitionEnded() {
  // Entering "Loop" again after the load has finished or failed finds the name empty and starts no
  // second load.
  if (loadingSceneName.empty()) return;
  const auto mode = currentIsAdditive_ ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single;
  auto operation = GetWorld().Scenes().LoadSceneAsync(loadingSceneName, mode);
  // A file that is refused completes the load with its error (the scene manager has logged why);
  // one that was read always builds, and OnSceneLoaded takes over then.
  operation->OnCompleted(
      [self = Engine::Ref<SceneTransitionManager>(this), scene = loadingSceneName](Engine::AsyncOperation& done) {
        SceneTransitionManager* manager = self.Get();
        // The load can finish after this manager is destroyed or has moved on to another scene,
        // hence the weak look-up and the name check; success is left to OnSceneLoaded.
        if (done.GetError().empty() || !manager || manager->loadingSceneName != scene) return;
        Engine::Log::Error("The transition to '" + scene + "' uncovers the current scenes: it could not be loaded",
                           manager->GetEntity().GetName());
        manager->loadingSceneName.clear();
        manager->TriggerSceneLoaded();
      });
}

void SceneTransitionManager::OnSceneLoaded(Engine::Scene& scene) {
  if (loadingSceneName.empty() || scene.GetName() != loadingSceneName) return;
  // Cleared first, so another load of a scene with this name is not taken for the awaited one.
  loadingSceneName.clear();
  SceneInitializer* initializer = GetWorld().FindObjectOfType<SceneInitializer>();
  if (!initializer) return TriggerSceneLoaded();
  initializer_ = initializer;
  // Subscribed before InitScene, so an initializer that finishes inside that call is still heard.
  initialized_ = initializer->OnSceneInitialized.AddListener([this] { TriggerSceneLoaded(); }, this);
  initializer->InitScene();
}

void SceneTransitionManager::TriggerSceneLoaded() {
  // Reached after a failed load, without an initializer, or when the initializer reports. Dropping
  // the listener here makes its report count once per transition.
  if (SceneInitializer* initializer = initializer_.Get(); initializer && initialized_ != 0)
    initializer->OnSceneInitialized.RemoveListener(std::exchange(initialized_, 0));
  initializer_ = nullptr;
  if (Transition* current = currentTransition.Get()) current->TriggerSceneLoaded();
}

void SceneTransitionManager::OnExitTransitionEnded() {
  if (Transition* current = currentTransition.Get()) GetWorld().Destroy(current->GetEntity());
  currentTransition = nullptr;
  loadingSceneName.clear();
  isInTransition = false;
  if (waiting_.empty()) return;
  // Taken off the queue before it starts, oldest first; TransitionTo then sets isInTransition
  // again.
  Request next = std::move(waiting_.front());
  waiting_.pop_front();
  TransitionTo(std::move(next));
}

ENGINE_REFLECT(Tarnwick::SceneManager::Transitions::SceneTransitionManager, Engine::Component) {
  type.Field("defaultTransition", &SceneTransitionManager::defaultTransition);
  type.Method("SetDefaultTransition", &SceneTransitionManager::SetDefaultTransition);
  // The cast picks the one-argument overload, since the bare name is ambiguous.
  type.Method("LaunchTransitionTo", static_cast<void (SceneTransitionManager::*)(const std::string&)>(
                                        &SceneTransitionManager::LaunchTransitionTo));
  type.Method("LaunchTransitionAdditiveTo", &SceneTransitionManager::LaunchTransitionAdditiveTo);
}

}  // namespace Tarnwick::SceneManager::Transitions
