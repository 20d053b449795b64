#pragma once
// The whole game from the boot scene: headless, a bot plays it as a person would (it presses the
// screens' buttons where they are on screen and races with the autoplay bot) and the run ends in
// a report of the levels played; in the window, a chosen level is played with the screens around
// it.

#include <optional>
#include <string>

#include "apps/stillrun/windowed_run.h"
#include "game/Game/Autoplay/AutoplayBot.h"

namespace Engine {
class Window;
class World;
}  // namespace Engine

struct GameRunOptions {
  std::string bootScene;
  /// The run ends once this many levels have ended (completed or lost); without it, and without
  /// `frames` or `seconds`, after one.
  std::optional<int> levels;
  std::optional<long> frames;
  std::optional<double> seconds;
  AutoplayKind autoplay = AutoplayKind::Careful;
  /// Where the JSON report goes; empty for standard output.
  std::string report;
};

/// Game seconds a whole-game run may take per level before it is given up as stuck.
constexpr double kSecondsPerLevel = 300;

/// Plays the game headless from the boot scene with the bot and writes the report
/// {"levels": [{"level", "outcome", "time", "rank"}, ...], "unlocked", "failed_saves"}, where
/// "unlocked" is what the preferences store holds at the end. Returns 0 once the report is out
/// and the levels asked for were played and saved; 1, after a message, when the run ended first
/// or a save failed (the report still lists what was played); 2, after a message, when the report
/// cannot be written or the boot scene does not load.
int RunWholeGame(Engine::World& world, const GameRunOptions& options);

/// Opens the game in the window from the boot scene without the logo and plays level `level`
/// (one-based) at once, its screens following as in the game. Returns RunWindowed's status, or 2
/// after a message when the level or the boot scene does not exist.
int RunWindowedGameLevel(Engine::World& world, Engine::Window& window, const std::string& bootScene, int level,
                         const WindowedRunOptions& run);
