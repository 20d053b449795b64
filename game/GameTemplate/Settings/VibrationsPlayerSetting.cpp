/*
 * Applies the vibrations setting to the engine's haptics, letting the base class run its start-up
 * steps for the instance in charge alone.
 */
#include "game/GameTemplate/Settings/VibrationsPlayerSetting.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/platform/haptics.h"
#include "game/CommonTools/Managers.h"

namespace Tarnwick::GameTemplate::Settings {

void VibrationsPlayerSetting::OnAwake() {
  if (CommonTools::Managers::Of(GetWorld()).Claim(*this)) BasicPlayerSetting::OnAwake();
}

void VibrationsPlayerSetting::Start() {
  // Skipping the base here keeps a duplicate from reaching ApplyState on its first frame.
  if (CommonTools::Managers::Of(GetWorld()).IsInCharge(*this)) BasicPlayerSetting::Start();
}

void VibrationsPlayerSetting::ApplyState() {
  // The switch comes before the impact, so the impact is requested with haptics already on.
  Engine::Haptics::SetEnabled(State());
  if (State()) Engine::Haptics::PlayLightImpact();
}

}  // namespace Tarnwick::GameTemplate::Settings

ENGINE_REFLECT(Tarnwick::GameTemplate::Settings::VibrationsPlayerSetting,
               Tarnwick::GameTemplate::Settings::BasicPlayerSetting) {}
