#pragma once
// The engine's analytics service, as a desktop game can really use one: every event is appended
// as one JSON line to <data folder>/analytics/engine.jsonl, {"id": "<random UUID>", "time":
// "<UTC, ISO 8601, ms>", "event": name, "params": {...}}, and, where the config sets
// analytics_endpoint, uploaded in batches (see analytics_channel.h). While the player has opted
// out nothing is written or sent.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/serialization_context.h"
#include "engine/core/world.h"

namespace Engine {

class AnalyticsChannel;

class EngineAnalytics : public WorldService {
 public:
  explicit EngineAnalytics(World& world);
  ~EngineAnalytics() override;
  /// The current world's, for the game's analytics back-ends, which are plain objects with no
  /// entity to reach a world through.
  static EngineAnalytics& Current() { return World::Current().GetService<EngineAnalytics>(); }

  /// The player's opt-out (false until set); OptOutForRun (the --no-analytics flag) holds it on
  /// whatever is set.
  bool OptOut() const;
  void SetOptOut(bool optOut);
  /// Keeps this service's and the publisher kit's channels disabled for the rest of the process,
  /// in the current world (when one runs) and in any later one.
  static void OptOutForRun();
  static bool OptedOutForRun();

  // The standard events, as lines named "game_start", "game_over", "level_start" {"level_name"},
  // "level_complete" {"level_name"}, "tutorial_start", "tutorial_step" {"step_index"},
  // "tutorial_complete", "ad_start" and "ad_complete" {"rewarded", "network", "placement_id"}.
  void GameStart();
  void GameOver();
  void LevelStart(std::string_view levelName);
  void LevelComplete(std::string_view levelName);
  void TutorialStart();
  void TutorialStep(int stepIndex);
  void TutorialComplete();
  void AdStart(bool rewarded, int network, std::string_view placementId);
  void AdComplete(bool rewarded, int network, std::string_view placementId);
  /// A line named `name` whose params are `parameters`.
  void CustomEvent(std::string_view name, const std::map<std::string, std::string>& parameters);

  AnalyticsChannel& Channel() { return *channel_; }

 private:
  void Record(std::string_view event, const Json& params);

  std::unique_ptr<AnalyticsChannel> channel_;
  bool optOut_ = false;
};

}  // namespace Engine
