#pragma once
// The results of headless runs, one race or the whole game, written as JSON with fixed precision
// so that the same flags and seed give the same bytes.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/expected.h"
#include "game/Game/Session/RaceOutcome.h"

struct RaceReport {
  int level = 0;                        // one-based, as players count
  std::string outcome;                  // "complete", "game_over" or "timeout"
  double time = 0;                      // game seconds at the outcome, or at the end of a timeout
  int rank = 0;                         // the player's rank at the outcome
  float progress = 0;                   // the player's progress at the outcome
  std::vector<RunnerStanding> runners;  // at the end of the run, in the runner set's order
};

/// One level of a whole-game run.
struct LevelPlayed {
  long long level = 0;  // one-based: the level number the player was shown
  std::string outcome;  // "complete" or "game_over"
  double time = 0;      // game seconds from the race's start to its outcome
  int rank = 0;
};

struct GameReport {
  std::vector<LevelPlayed> levels;
  long long unlocked = 0;  // the highest unlocked level the store holds at the end, one-based
  int failedSaves = 0;     // saves of the preferences store that failed during the run
};

/// The report as one JSON object, keys in the order of RaceReport, ending with a newline.
std::string ToJson(const RaceReport& report);
/// {"levels": [{"level", "outcome", "time", "rank"}, ...], "unlocked", "failed_saves"}, ending with
/// a newline.
std::string ToJson(const GameReport& report);

/// Whether a report can be written at `path`, checked before a run so that a bad path costs no
/// race: a regular file or a new one needs a folder that takes new files (see WriteReport); a
/// device or FIFO must be writable; a folder is refused. The error says why not.
Engine::Status CheckReportPath(const std::filesystem::path& path);

/// Writes the report `json` to `path`, or to standard output when it is empty. A regular file (or a new
/// one) is replaced atomically; anything else that exists (a device, a FIFO, standard output by its
/// path) is written in place, every write checked. False, after a message, when it fails.
bool WriteReport(const std::string& json, const std::string& path);
