#pragma once
// What a race session hands to whoever reports the race.

#include <string>

/// How a race ended, or stands when a run ends before it does.
struct RaceOutcome {
  std::string outcome;  // "complete", "game_over", or what the caller names a run without an ending
  double time = 0;      // frame-clock seconds at the end of the frame that heard the ending
  int rank = 0;         // the player's rank then
  float progress = 0;   // the player's progress then
};

/// One runner as the race leaves it.
struct RunnerStanding {
  std::string name;  // the runner's entity name
  bool player = false;
  float T = 0;  // path time
  bool alive = true;
  bool ejected = false;
};
