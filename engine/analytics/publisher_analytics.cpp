#include "engine/analytics/publisher_analytics.h"

#include "engine/analytics/analytics_channel.h"
#include "engine/analytics/analytics_config.h"
#include "engine/analytics/engine_analytics.h"
#include "engine/base/log.h"

namespace Engine {

PublisherAnalytics::PublisherAnalytics(World& world)
    : channel_(std::make_unique<AnalyticsChannel>(
          AnalyticsChannelOptions(world, "publisher", !EngineAnalytics::OptedOutForRun()))) {}

PublisherAnalytics::~PublisherAnalytics() = default;

bool PublisherAnalytics::Consent() const { return consent_ && !EngineAnalytics::OptedOutForRun(); }

void PublisherAnalytics::SetConsent(bool consent) {
  consent_ = consent;
  channel_->SetEnabled(Consent());
}

void PublisherAnalytics::GameStarted(std::string_view levelNumber) {
  channel_->Record("game_started", {{"level_number", levelNumber}});
}

void PublisherAnalytics::GameFinished(bool levelComplete, int score, std::string_view levelNumber,
                                      const Json& properties) {
  Json params = Json::object();
  if (properties.is_object())
    params = properties;
  else
    Log::Warning("The properties of game_finished are not an object; left out", "publisher");
  params["level_complete"] = levelComplete;
  params["score"] = score;
  params["level_number"] = levelNumber;
  channel_->Record("game_finished", params);
}

void PublisherAnalytics::TrackCustomEvent(std::string_view eventName, const Json& properties) {
  channel_->Record(eventName, properties);
}

}  // namespace Engine
