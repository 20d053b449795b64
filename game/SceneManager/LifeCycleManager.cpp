#include "game/SceneManager/LifeCycleManager.h"

#include "engine/base/game_config.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/storage/enciphered_preferences.h"
#include "game/CommonTools/Managers.h"
#include "game/SceneManager/Transitions/SceneTransitionManager.h"

namespace Tarnwick::SceneManager {

namespace {

// Every later reader of the store (game manager, player settings, reseter) counts on this having
// run, so a failure is an error line, never silence; the store then refuses reads and writes.
void InitPreferences(const Engine::World& world, std::string_view context) {
  // Three steps, each needing the one before: load the configuration, take the secret from it,
  // open the store. The first failure logs one line and ends the function without throwing, so
  // Awake still completes.
  auto config = Engine::GameConfig::Load(world.AssetsRoot() / "config" / "game.json");
  if (!config) return Engine::Log::Error(config.error().message, context);
  auto secret = Engine::PreferencesSecretFromConfig(config.value());
  if (!secret) return Engine::Log::Error(secret.error().message, context);
  if (auto status = Engine::SecurePreferences().Init(secret.value().password, secret.value().salt); !status)
    Engine::Log::Error("The enciphered preferences could not be initialised: " + status.error().message, context);
}

}  // namespace

void LifeCycleManager::Awake() {
  Engine::World& world = GetWorld();
  if (!CommonTools::Managers::Of(world).Claim(*this)) return;
  InitPreferences(world, GetEntity().GetName());
}

void LifeCycleManager::Start() {
  // A duplicate made between frames is still here until the end of the frame.
  if (!CommonTools::Managers::Of(GetWorld()).IsInCharge(*this)) return;
  if (launchLogo)
    LaunchLogo();
  else
    Initialized.Raise();
}

void LifeCycleManager::LaunchLogo() {
  std::string_view scene;
  switch (company) {
    case Logos::Dovecrest:
      scene = DOVECREST_LOGO_SCENE;
      break;
    case Logos::Tarnwick:
      scene = TARNWICK_LOGO_SCENE;
      break;
    default:
      throw Engine::AuthoringError("company " + std::to_string(static_cast<int>(company)) +
                                   " is out of range: 0 (Dovecrest) or 1 (Tarnwick)");
  }
  StartRoutine(GoOnWithoutALogo(GetWorld().Scenes().LoadSceneAsync(std::string(scene), Engine::LoadSceneMode::Single)));
}

Engine::Routine LifeCycleManager::GoOnWithoutALogo(std::shared_ptr<Engine::AsyncOperation> logo) {
  co_await Engine::WaitFor(logo);
  if (logo->GetError().empty()) co_return;
  // The scene manager has logged why; a logo is not worth holding the game at start-up for.
  Engine::Log::Warning("No logo can be shown; the first scene opens without it", GetEntity().GetName());
  LoadFirstScene();
}

void LifeCycleManager::LoadFirstScene() {
  auto* transitions = CommonTools::Managers::Of(GetWorld()).Get<Transitions::SceneTransitionManager>();
  if (!transitions)
    throw Engine::AuthoringError("no SceneTransitionManager is loaded to open '" + firstSceneName + "'");
  transitions->LaunchTransitionTo(firstSceneName);
}

ENGINE_REFLECT(Tarnwick::SceneManager::LifeCycleManager, Engine::Component) {
  type.Field("firstSceneName", &LifeCycleManager::firstSceneName);
  type.Field("launchLogo", &LifeCycleManager::launchLogo);
  type.Field("company", &LifeCycleManager::company);
  type.Field("Initialized", &LifeCycleManager::Initialized);
  type.Method("LoadFirstScene", &LifeCycleManager::LoadFirstScene);
}

}  // namespace Tarnwick::SceneManager
