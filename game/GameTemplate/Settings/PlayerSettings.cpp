/*
 * Keeps on/off settings in a static table in front of the enciphered preferences. Awake claims the
 * single instance and fills the table from the store. Reads try the table first and saves write
 * both, so callers need no instance, only an initialised store.
 */
#include "game/GameTemplate/Settings/PlayerSettings.h"

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/storage/enciphered_preferences.h"

namespace Tarnwick::GameTemplate::Settings {
namespace {

bool ReadStored(std::string_view key) { return Engine::SecurePreferences().GetInt(key, 1) == 1; }

}  // namespace

PlayerSettings* PlayerSettings::Instance = nullptr;
// std::less<> lets find take a string_view without building a string.
std::map<std::string, bool, std::less<>> PlayerSettings::settings_;

void PlayerSettings::Awake() {
  if (Instance) {
    Engine::World::Current().Destroy(GetEntity());
    return;
  }
  Instance = this;
  Load();
}

void PlayerSettings::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlayerSettings::Load() {
  // The table outlives any instance, so values left by an earlier one are dropped and the listed
  // keys are read afresh.
  settings_.clear();
  // A key listed twice is read from the store once.
  for (const std::string& key : settingsKeys)
    if (!settings_.contains(key)) settings_.emplace(key, ReadStored(key));
}

bool PlayerSettings::GetSettingKey(std::string_view key) {
  if (const auto found = settings_.find(key); found != settings_.end()) return found->second;
  return ReadStored(key);
}

void PlayerSettings::SaveSettingKey(std::string_view key, bool value) {
  if (const auto found = settings_.find(key); found != settings_.end())
    found->second = value;
  else
    settings_.emplace(std::string(key), value);
  if (Engine::Status saved = Engine::SecurePreferences().SetInt(key, value ? 1 : 0); !saved)
    Engine::Log::Error("The setting '" + std::string(key) + "' could not be saved: " + saved.error().message,
                       "PlayerSettings");
}

}  // namespace Tarnwick::GameTemplate::Settings

ENGINE_REFLECT(Tarnwick::GameTemplate::Settings::PlayerSettings, Engine::Component) {
  type.Field("settingsKeys", &Tarnwick::GameTemplate::Settings::PlayerSettings::settingsKeys);
}
