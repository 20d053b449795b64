/*
 * Records the publisher kit's events on a channel of its own, called "publisher", apart from the
 * engine's. Consent is the channel's enabled state: it starts as the opposite of the engine
 * service's opt-out, and SetConsent changes it afterwards for this channel alone.
 */
#include "engine/analytics/publisher_analytics.h"

#include "engine/analytics/analytics_channel.h"
#include "engine/analytics/engine_analytics.h"
#include "engine/base/application.h"

namespace Engine {

PublisherAnalytics::PublisherAnalytics(World& world)
    : channel_(std::make_unique<AnalyticsChannel>(AnalyticsChannel::Options{"publisher", Application::DataFolder()})) {
  // The run's opt-out reaches the engine service; the kit withdraws its consent with it.
  channel_->SetEnabled(!world.GetService<EngineAnalytics>().OptOut());
}

PublisherAnalytics::~PublisherAnalytics() = default;

bool PublisherAnalytics::Consent() const { return channel_->Enabled(); }

void PublisherAnalytics::SetConsent(bool consent) { channel_->SetEnabled(consent); }

void PublisherAnalytics::GameStarted(std::string_view levelNumber) {
  channel_->Record("game_started", {{"level_number", levelNumber}});
}

void PublisherAnalytics::GameFinished(bool levelComplete, int score, std::string_view levelNumber,
                                      const Json& properties) {
  Json params{{"level_complete", levelComplete}, {"score", score}, {"level_number", levelNumber}};
  // Merged last, so a property with a standard name wins: score 3 with properties {"score": 5} is
  // recorded as 5.
  params.update(properties);
  channel_->Record("game_finished", params);
}

void PublisherAnalytics::TrackCustomEvent(std::string_view eventName, const Json& properties) {
  channel_->Record(eventName, properties);
}

}  // namespace Engine
