#pragma once
// The game's settings and secrets (preferences password, analytics endpoints, the probe's host):
// a flat JSON object of strings, assets/config/game.json, where each setting can be overridden
// by an environment variable. Values are never logged; keep them out of error texts too.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/expected.h"

namespace Engine {

class GameConfig {
 public:
  /// An empty configuration: only environment variables give settings.
  GameConfig() = default;

  /// Reads `file`, which must hold a JSON object whose values are strings. Errors name the file
  /// and, for a value of the wrong type, its JSON pointer; they never quote values.
  static Expected<GameConfig> Load(const std::filesystem::path& file);

  /// The setting `key`: the environment variable EnvironmentVariableFor(key) when it is set
  /// (even to an empty text), else the file's value, else nothing.
  std::optional<std::string> GetString(std::string_view key) const;

  /// "STILLRUN_" followed by `key` upper-cased, each character other than a letter or digit
  /// written as "_": "preferences_password" gives "STILLRUN_PREFERENCES_PASSWORD".
  static std::string EnvironmentVariableFor(std::string_view key);

 private:
  std::map<std::string, std::string, std::less<>> settings_;
};

}  // namespace Engine
