#include "engine/analytics/engine_analytics.h"

#include <atomic>

#include "engine/analytics/analytics_channel.h"
#include "engine/analytics/analytics_config.h"
#include "engine/analytics/publisher_analytics.h"

namespace Engine {
namespace {

std::atomic<bool> optedOutForRun{false};

Json AdParams(bool rewarded, int network, std::string_view placementId) {
  return {{"rewarded", rewarded}, {"network", network}, {"placement_id", placementId}};
}

}  // namespace

EngineAnalytics::EngineAnalytics(World& world)
    : channel_(std::make_unique<AnalyticsChannel>(AnalyticsChannelOptions(world, "engine", !OptedOutForRun()))) {}

EngineAnalytics::~EngineAnalytics() = default;

bool EngineAnalytics::OptOut() const { return optOut_ || OptedOutForRun(); }

void EngineAnalytics::SetOptOut(bool optOut) {
  optOut_ = optOut;
  channel_->SetEnabled(!OptOut());
}

void EngineAnalytics::OptOutForRun() {
  optedOutForRun = true;
  World* world = World::TryCurrent();
  if (!world) return;
  if (auto* engine = world->FindService<EngineAnalytics>()) engine->Channel().SetEnabled(false);
  if (auto* publisher = world->FindService<PublisherAnalytics>()) publisher->Channel().SetEnabled(false);
}

bool EngineAnalytics::OptedOutForRun() { return optedOutForRun; }

void EngineAnalytics::Record(std::string_view event, const Json& params) { channel_->Record(event, params); }

void EngineAnalytics::GameStart() { Record("game_start", Json::object()); }
void EngineAnalytics::GameOver() { Record("game_over", Json::object()); }
void EngineAnalytics::LevelStart(std::string_view levelName) { Record("level_start", {{"level_name", levelName}}); }
void EngineAnalytics::LevelComplete(std::string_view levelName) {
  Record("level_complete", {{"level_name", levelName}});
}
void EngineAnalytics::TutorialStart() { Record("tutorial_start", Json::object()); }
void EngineAnalytics::TutorialStep(int stepIndex) { Record("tutorial_step", {{"step_index", stepIndex}}); }
void EngineAnalytics::TutorialComplete() { Record("tutorial_complete", Json::object()); }
void EngineAnalytics::AdStart(bool rewarded, int network, std::string_view placementId) {
  Record("ad_start", AdParams(rewarded, network, placementId));
}
void EngineAnalytics::AdComplete(bool rewarded, int network, std::string_view placementId) {
  Record("ad_complete", AdParams(rewarded, network, placementId));
}

void EngineAnalytics::CustomEvent(std::string_view name, const std::map<std::string, std::string>& parameters) {
  Json params = Json::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  Record(name, params);
}

}  // namespace Engine
