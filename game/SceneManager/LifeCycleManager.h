#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/routine.h"

namespace Tarnwick::SceneManager {

/// The boot scene's single manager: initialises the enciphered preferences store on creation,
/// then shows a logo scene (or raises Initialized) before its first frame. The logo calls
/// LoadFirstScene when it is done; a logo scene that cannot be loaded (its file or its clip
/// refused) is passed over and the first scene opened at once. The first manager created is in
/// charge (see CommonTools::Managers); a second one destroys its own entity on creation.
class LifeCycleManager : public Engine::Component {
 public:
  enum class Logos { Dovecrest = 0, Tarnwick = 1 };
  static constexpr std::string_view DOVECREST_LOGO_SCENE = "Logo";
  static constexpr std::string_view TARNWICK_LOGO_SCENE = "Logo Tarnwick";

  std::string firstSceneName;
  bool launchLogo = true;
  Logos company = Logos::Dovecrest;
  /// Raised before the first frame when no logo is shown.
  Engine::InspectorEvent<> Initialized;

  /// Opens `firstSceneName`, replacing every loaded scene, behind the default transition.
  void LoadFirstScene();

  void Awake() override;
  void Start() override;

 private:
  /// The logo scene of `company`, replacing every loaded scene; an AuthoringError for a value
  /// outside Logos.
  void LaunchLogo();
  /// Opens the first scene if `logo`, the logo scene's load, fails.
  Engine::Routine GoOnWithoutALogo(std::shared_ptr<Engine::AsyncOperation> logo);
};

}  // namespace Tarnwick::SceneManager
