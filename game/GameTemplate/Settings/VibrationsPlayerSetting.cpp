/*
 * Connects the stored vibration setting to the engine's haptics, through one instance. Awake in
 * the base calls OnAwake, where the instance is claimed; the base's Start and Toggle then reach
 * ApplyState.
 */
#include "game/GameTemplate/Settings/VibrationsPlayerSetting.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/platform/haptics.h"

namespace Tarnwick::GameTemplate::Settings {

VibrationsPlayerSetting* VibrationsPlayerSetting::Instance = nullptr;

void VibrationsPlayerSetting::OnAwake() {
  if (Instance) {
    Engine::World::Current().Destroy(GetEntity());
    return;
  }
  Instance = this;
  BasicPlayerSetting::OnAwake();
}

void VibrationsPlayerSetting::Start() {
  if (Instance == this) BasicPlayerSetting::Start();
}

void VibrationsPlayerSetting::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void VibrationsPlayerSetting::ApplyState() {
  // Haptics are enabled before the impact is played. Start comes through here too, so a setting
  // stored as on also plays it at startup.
  Engine::Haptics::SetEnabled(State());
  if (State()) Engine::Haptics::PlayLightImpact();
}

}  // namespace Tarnwick::GameTemplate::Settings

ENGINE_REFLECT(Tarnwick::GameTemplate::Settings::VibrationsPlayerSetting,
               Tarnwick::GameTemplate::Settings::BasicPlayerSetting) {}
