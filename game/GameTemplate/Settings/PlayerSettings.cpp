/*
 * Serves on/off settings from a table in memory backed by the enciphered store. Awake fills the
 * table for the instance that wins the claim; the static calls then find that instance through the
 * running world, so callers need no reference to it. Reads fall back to the store, while saves go
 * to both.
 */
#include "game/GameTemplate/Settings/PlayerSettings.h"

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/storage/enciphered_preferences.h"
#include "game/CommonTools/Managers.h"

namespace Tarnwick::GameTemplate::Settings {
namespace {

bool ReadStored(std::string_view key) { return Engine::SecurePreferences().GetInt(key, 1) == 1; }

// The settings are read and saved from the settings' call points and from code with no entity at
// hand, so the world is the running one.
PlayerSettings* InCharge() {
  // Without a running world this gives null, and the callers then work on the store alone.
  Engine::World* world = Engine::World::TryCurrent();
  return world ? CommonTools::Managers::Of(*world).Get<PlayerSettings>() : nullptr;
}

}  // namespace

void PlayerSettings::Awake() {
  if (CommonTools::Managers::Of(GetWorld()).Claim(*this)) Load();
}

void PlayerSettings::Load() {
  settings_.clear();
  // A key listed twice is read from the store once.
  for (const std::string& key : settingsKeys)
    if (!settings_.contains(key)) settings_.emplace(key, ReadStored(key));
}

bool PlayerSettings::GetSettingKey(std::string_view key) {
  if (const PlayerSettings* settings = InCharge())
    if (const auto found = settings->settings_.find(key); found != settings->settings_.end()) return found->second;
  return ReadStored(key);
}

void PlayerSettings::SaveSettingKey(std::string_view key, bool value) {
  // This also adds a key missing from settingsKeys, so later reads of it come from the table.
  if (PlayerSettings* settings = InCharge()) settings->settings_.insert_or_assign(std::string(key), value);
  if (Engine::Status saved = Engine::SecurePreferences().SetInt(key, value ? 1 : 0); !saved)
    Engine::Log::Error("The setting '" + std::string(key) + "' could not be saved: " + saved.error().message,
                       "PlayerSettings");
}

}  // namespace Tarnwick::GameTemplate::Settings

ENGINE_REFLECT(Tarnwick::GameTemplate::Settings::PlayerSettings, Engine::Component) {
  type.Field("settingsKeys", &Tarnwick::GameTemplate::Settings::PlayerSettings::settingsKeys);
}
