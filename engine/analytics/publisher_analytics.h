#pragma once
// The publisher's analytics kit, as our own small service: its three calls are appended as JSON
// lines to <data folder>/analytics/publisher.jsonl, {"id": ..., "time": ..., "event": name,
// "params": {...}}, and uploaded like the engine's (see analytics_channel.h). The kit keeps to
// the player's consent: without it nothing is written or sent.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/serialization_context.h"
#include "engine/core/world.h"

namespace Engine {

class AnalyticsChannel;

class PublisherAnalytics : public WorldService {
 public:
  explicit PublisherAnalytics(World& world);
  ~PublisherAnalytics() override;
  /// The current world's, for the game's analytics back-ends, which are plain objects with no
  /// entity to reach a world through.
  static PublisherAnalytics& Current() { return World::Current().GetService<PublisherAnalytics>(); }

  /// The player's consent (given until withdrawn, as the game's setting is an opt-out);
  /// EngineAnalytics::OptOutForRun withdraws it for the whole run too.
  bool Consent() const;
  void SetConsent(bool consent);

  /// "game_started" {"level_number"}.
  void GameStarted(std::string_view levelNumber);
  /// "game_finished" {"level_complete", "score", "level_number", and `properties`' members}; the
  /// first three win over members of the same names.
  void GameFinished(bool levelComplete, int score, std::string_view levelNumber,
                    const Json& properties = Json::object());
  /// A line named `eventName` whose params are `properties` (an object).
  void TrackCustomEvent(std::string_view eventName, const Json& properties = Json::object());

  AnalyticsChannel& Channel() { return *channel_; }

 private:
  std::unique_ptr<AnalyticsChannel> channel_;
  bool consent_ = true;
};

}  // namespace Engine
