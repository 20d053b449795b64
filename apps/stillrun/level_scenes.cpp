/*
 * Translates between level numbers and scene file names. ExistingLevels reads the numbers back out
 * of the file names and accepts one only if LevelSceneName spells it the same way, so both
 * directions agree on the pattern. CheckLevelExists searches that list and also uses it for its
 * message.
 */
#include "apps/stillrun/level_scenes.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

// The padding is a minimum width: 7 gives "level_07" and 120 gives "level_120".
std::string LevelSceneName(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level_%02d", level);
  return name;
}

std::vector<int> ExistingLevels(const std::filesystem::path& assetsRoot) {
  static constexpr std::string_view kPrefix = "level_", kSuffix = ".scene.json";
  std::vector<int> levels;
  std::error_code error;
  // With the error code a missing scenes folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(assetsRoot / "scenes", error)) {
    const std::string file = entry.path().filename().string();
    // The size test requires at least one character between prefix and suffix, so the subtraction
    // below cannot wrap around.
    if (file.size() <= kPrefix.size() + kSuffix.size() || !file.starts_with(kPrefix) || !file.ends_with(kSuffix))
      continue;
    const std::string digits = file.substr(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    // Six digits at most keep std::stoi within the range of int; it would throw beyond that.
    if (digits.size() > 6) continue;
    const int level = std::stoi(digits);
    // "level_1" is not the name of level 1: only the canonical spelling loads.
    if (level > 0 && LevelSceneName(level) + std::string(kSuffix) == file) levels.push_back(level);
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

bool CheckLevelExists(const std::filesystem::path& assetsRoot, int level) {
  const std::vector<int> levels = ExistingLevels(assetsRoot);
  if (std::find(levels.begin(), levels.end(), level) != levels.end()) return true;
  if (levels.empty()) {
    std::fprintf(stderr, "stillrun: there is no level %d: %s has no level scenes (level_NN.scene.json)\n", level,
                 (assetsRoot / "scenes").c_str());
    return false;
  }
  std::string list;
  for (int existing : levels) list += (list.empty() ? "" : ", ") + std::to_string(existing);
  std::fprintf(stderr, "stillrun: there is no level %d; the levels are %s\n", level, list.c_str());
  return false;
}
