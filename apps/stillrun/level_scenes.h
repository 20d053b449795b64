#pragma once
// Level N is the scene "level_NN" (one-based, two digits), so the levels on disk can be told
// from the scene files alone.

#include <filesystem>
#include <string>
#include <vector>

/// The scene name of level `level` (one-based): "level_01" for 1.
std::string LevelSceneName(int level);

/// The levels whose scene file exists under `assetsRoot` (scenes/level_*.scene.json), ascending.
/// Files whose name does not follow the pattern are not levels and are left out.
std::vector<int> ExistingLevels(const std::filesystem::path& assetsRoot);

/// Whether level `level` exists under `assetsRoot`; when not, says so on standard error with the
/// levels there are.
bool CheckLevelExists(const std::filesystem::path& assetsRoot, int level);
