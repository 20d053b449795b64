/*
 * Loads a flat JSON object of strings into a map and answers lookups, asking the environment
 * before the map. Load stops at the first problem and returns its error, so a caller never gets a
 * half-filled config. The environment is read at each lookup, not at load, so overrides also work
 * on an empty config.
 */
#include "engine/base/game_config.h"

#include <cstdlib>

#include "engine/base/file_io.h"
#include "engine/base/json_reader.h"

namespace Engine {

Expected<GameConfig> GameConfig::Load(const std::filesystem::path& file) {
  Expected<std::string> text = ReadFile(file);
  if (!text) return text.error();

  // The parser's own message quotes the text it stopped at, which may be a secret, so only the
  // position is reported.
  JsonRead read = ReadJsonText(text.value(), false);
  // A nonzero byte marks a syntax error; a repeated key or too large a number leaves it 0 and is
  // reported by pointer below.
  if (read.problem && read.problem->byte)
    return Error{file.string() + ": not valid JSON (stopped at byte " + std::to_string(read.problem->byte) + ")"};
  if (read.problem) {
    const std::string& pointer = read.problem->pointer;
    return Error{file.string() + ": " + (pointer.empty() ? "/" : pointer) + ": " + read.problem->message};
  }
  const nlohmann::json& json = read.document;
  if (!json.is_object()) {
    return Error{file.string() + ": expected an object of settings at the document root, found " +
                 std::string(json.type_name())};
  }
  GameConfig config;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) {
      // Building a pointer escapes the key: "a/b" is reported as /a~1b.
      const auto pointer = nlohmann::json::json_pointer() / key;
      return Error{file.string() + ": " + pointer.to_string() + ": expected a string, found " +
                   std::string(value.type_name())};
    }
    config.settings_.emplace(key, value.get<std::string>());
  }
  return config;
}

std::optional<std::string> GameConfig::GetString(std::string_view key) const {
  if (const char* overridden = std::getenv(EnvironmentVariableFor(key).c_str())) {
    return std::string(overridden);
  }
  if (const auto found = settings_.find(key); found != settings_.end()) {
    return found->second;
  }
  return std::nullopt;
}

std::string GameConfig::EnvironmentVariableFor(std::string_view key) {
  std::string name = "STILLRUN_";
  // Goes byte by byte, so a two-byte UTF-8 letter gives two underscores, and "a.b" and "a_b" share
  // STILLRUN_A_B.
  for (const char c : key) {
    if (c >= 'a' && c <= 'z') {
      name += char(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      name += c;
    } else {
      name += '_';
    }
  }
  return name;
}

}  // namespace Engine
