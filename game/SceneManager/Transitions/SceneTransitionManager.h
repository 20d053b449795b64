#pragma once

#include <deque>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/listeners.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "game/SceneManager/SceneInitializer.h"
#include "game/SceneManager/Transitions/Transition.h"

namespace Tarnwick::SceneManager::Transitions {

/// The manager of scene changes behind an overlay. The first one created is in charge (see
/// CommonTools::Managers); a second one destroys its own entity on creation. A transition clones its overlay
/// (kept alive through the load it covers), loads the scene asynchronously once the overlay's
/// "Loop" state is entered, lets the scene's SceneInitializer prepare it, sets the overlay's
/// trigger and destroys the clone when its "Exit" state is entered.
///
/// Requests made during a transition wait in a queue, each with its own scene, mode and overlay,
/// and the next one starts when the running one reaches "Exit". Waiting for an event rather than
/// a clock means no request is lost or overwritten and a paused game (time scale 0) delays
/// nothing but the overlay's own animation.
class SceneTransitionManager : public Engine::Component {
 public:
  /// The overlay template used when a request names none.
  Engine::Ref<Transition> defaultTransition;
  /// The overlay clone on screen.
  Engine::Ref<Transition> currentTransition;
  /// The scene being opened; empty once it has loaded (or failed to).
  std::string loadingSceneName;
  bool isInTransition = false;
  /// The mode the short requests give the requests they make.
  bool nextSceneIsAdditive = false;

  void SetDefaultTransition(Transition* transition) { defaultTransition = transition; }
  /// A request that replaces every loaded scene, with the default overlay.
  void LaunchTransitionTo(const std::string& sceneName);
  /// A request that loads the scene beside the loaded ones, with the default overlay.
  void LaunchTransitionAdditiveTo(const std::string& sceneName);
  /// A request with `transition` (the default when null) in the mode of `nextSceneIsAdditive`;
  /// an AuthoringError "No transition object" when there is neither.
  void LaunchTransitionTo(const std::string& sceneName, Transition* transition);
  /// The running overlay covers the screen: the scene starts loading. A scene that cannot be
  /// loaded is logged and the overlay uncovers the current scenes.
  void OnEnterTransitionEnded();
  /// The running overlay is done: it is destroyed and the next waiting request starts.
  void OnExitTransitionEnded();
  /// Whether `animator` is the running overlay's.
  bool IsCurrentOverlay(const Engine::Animator& animator) const;
  /// Requests waiting for the running transition to end.
  size_t WaitingCount() const { return waiting_.size(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Request {
    std::string sceneName;
    bool additive = false;
    Engine::Ref<Transition> overlay;
  };
  void TransitionTo(Request request);
  void OnSceneLoaded(Engine::Scene& scene);
  void TriggerSceneLoaded();

  std::deque<Request> waiting_;
  bool currentIsAdditive_ = false;
  Engine::ListenerId sceneLoaded_ = 0;
  Engine::Ref<SceneInitializer> initializer_;
  Engine::ListenerId initialized_ = 0;
};

}  // namespace Tarnwick::SceneManager::Transitions
