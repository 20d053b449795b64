#pragma once
// The result of one headless race, written as JSON with fixed precision so that the same flags
// and seed give the same bytes.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/expected.h"

struct RunnerReport {
  std::string name;  // the runner's entity name
  bool player = false;
  float T = 0;  // path time at the end of the run
  bool alive = true;
  bool ejected = false;
};

struct RaceReport {
  int level = 0;                      // one-based, as players count
  std::string outcome;                // "complete", "game_over" or "timeout"
  double time = 0;                    // game seconds at the outcome, or at the end of a timeout
  int rank = 0;                       // the player's rank at the outcome
  float progress = 0;                 // the player's progress at the outcome
  std::vector<RunnerReport> runners;  // in the runner set's order
};

/// The report as one JSON object, keys in the order of RaceReport, ending with a newline.
std::string ToJson(const RaceReport& report);

/// Whether a report can be written at `path` (it is not a folder and its folder takes new
/// files), checked before a run so that a bad path costs no race. The error says why not.
Engine::Status CheckReportPath(const std::filesystem::path& path);
