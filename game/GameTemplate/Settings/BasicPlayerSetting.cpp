/*
 * Takes one on/off setting from its stored value to its announcement. Start and Toggle both set
 * the state, call ApplyState and finish with Dispatch, so a subclass's effect is in place before
 * listeners hear of it.
 */
#include "game/GameTemplate/Settings/BasicPlayerSetting.h"

#include "engine/core/reflect.h"
#include "game/GameTemplate/Settings/PlayerSettings.h"

namespace Tarnwick::GameTemplate::Settings {

void BasicPlayerSetting::Start() {
  state_ = PlayerSettings::GetSettingKey(key);
  ApplyState();
  // Set ahead of Dispatch so that listeners already find IsInitialized true.
  isInitialized_ = true;
  Dispatch();
}

void BasicPlayerSetting::Toggle() {
  state_ = !state_;
  ApplyState();
  PlayerSettings::SaveSettingKey(key, state_);
  Dispatch();
}

void BasicPlayerSetting::Dispatch() {
  if (state_)
    Activated.Raise();
  else
    Deactivated.Raise();
}

}  // namespace Tarnwick::GameTemplate::Settings

ENGINE_REFLECT(Tarnwick::GameTemplate::Settings::BasicPlayerSetting, Engine::Component) {
  using Tarnwick::GameTemplate::Settings::BasicPlayerSetting;
  type.Field("key", &BasicPlayerSetting::key);
  type.Field("Activated", &BasicPlayerSetting::Activated);
  type.Field("Deactivated", &BasicPlayerSetting::Deactivated);
  type.Method("Toggle", &BasicPlayerSetting::Toggle);
}
