#pragma once
// A level run: its scene is loaded and its RaceSession found; headless, the race is played by
// the bot, a replayed timeline or nobody and ends in a report.

#include <optional>
#include <string>

#include "game/Game/Autoplay/AutoplayBot.h"

namespace Engine {
class World;
}

struct RaceSessionOptions {
  int level = 1;  // one-based
  std::optional<long> frames;
  /// Game seconds; without it, and without `frames`, kDefaultRaceSeconds.
  std::optional<double> seconds;
  /// The bot at the player's controls, if any.
  std::optional<AutoplayKind> autoplay;
  /// Where the JSON report goes; empty for standard output.
  std::string report;
};

/// The bound of a level run when neither frames nor seconds are given.
constexpr double kDefaultRaceSeconds = 180;
/// Game seconds the run goes on after its outcome, so that what follows it (a killed player's
/// ejection) is in the report.
constexpr double kSecondsAfterOutcome = 3;

/// Plays the level in `world` (whose input sources are set up already, a replayed timeline for
/// instance) on the fixed frame clock and writes the report. Returns the exit status: 0 once a
/// report is out, whatever the outcome; 2, with a message on standard error, for a level that
/// does not exist, a report path that cannot be written (both checked before the run), a level
/// without one RaceSession whose fields are all set, or a bot with no player to drive.
int RunRaceSession(Engine::World& world, const RaceSessionOptions& options);
