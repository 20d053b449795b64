/*
 * Turns the engine's standard events into named JSON records and hands each to one channel called
 * "engine". The channel's enabled state is the only place the opt-out is kept: OptOut reads it and
 * SetOptOut writes it. A process-wide flag, read by the constructor and by SetOptOut, overrides
 * the player's setting.
 */
#include "engine/analytics/engine_analytics.h"

#include "engine/analytics/analytics_channel.h"
#include "engine/base/application.h"

namespace Engine {

namespace {
// Outside the class so that it outlives any one world: a service built after the flag is set
// starts disabled.
bool optedOutForRun = false;
}

EngineAnalytics::EngineAnalytics(World&)
    : channel_(std::make_unique<AnalyticsChannel>(AnalyticsChannel::Options{"engine", Application::DataFolder()})) {
  channel_->SetEnabled(!optedOutForRun);
}

// Defined here because the header only forward-declares AnalyticsChannel, and unique_ptr needs the
// full type to delete it.
EngineAnalytics::~EngineAnalytics() = default;

bool EngineAnalytics::OptOut() const { return !channel_->Enabled(); }

// Once the run's flag is set, SetOptOut(false) still leaves the channel disabled.
void EngineAnalytics::SetOptOut(bool optOut) { channel_->SetEnabled(!optOut && !optedOutForRun); }

void EngineAnalytics::OptOutForRun() { optedOutForRun = true; }

// Events without parameters pass an empty object, not null, since the outbox skips lines whose
// params is not an object.
void EngineAnalytics::GameStart() { channel_->Record("game_start", Json::object()); }

void EngineAnalytics::GameOver() { channel_->Record("game_over", Json::object()); }

void EngineAnalytics::LevelStart(std::string_view levelName) {
  channel_->Record("level_start", {{"level_name", levelName}});
}

void EngineAnalytics::LevelComplete(std::string_view levelName) {
  channel_->Record("level_complete", {{"level_name", levelName}});
}

void EngineAnalytics::TutorialStart() { channel_->Record("tutorial_start", Json::object()); }

void EngineAnalytics::TutorialStep(int stepIndex) { channel_->Record("tutorial_step", {{"step_index", stepIndex}}); }

void EngineAnalytics::TutorialComplete() { channel_->Record("tutorial_complete", Json::object()); }

void EngineAnalytics::AdStart(bool rewarded, int network, std::string_view placementId) {
  channel_->Record("ad_start", {{"rewarded", rewarded}, {"network", network}, {"placement_id", placementId}});
}

void EngineAnalytics::AdComplete(bool rewarded, int network, std::string_view placementId) {
  channel_->Record("ad_complete", {{"rewarded", rewarded}, {"network", network}, {"placement_id", placementId}});
}

void EngineAnalytics::CustomEvent(std::string_view name, const std::map<std::string, std::string>& parameters) {
  channel_->Record(name, Json(parameters));
}

}  // namespace Engine
