/*
 * Translates the game's analytic events into the publisher kit's calls. Start reports readiness
 * through OnInitialized, and each later event goes through one switch on its type, in SendEvent
 * or, for ads, in SendAdEvent. Level starts and endings use the kit's own game calls, and the
 * remaining handled types become custom events.
 */
#include "game/Analytics/Backends/MorvaneAnalyticsImplementation.h"

#include "engine/analytics/publisher_analytics.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/Analytics/Backends/StepIndex.h"

namespace Tarnwick::Analytics {

using EventType = AnalyticsManager::EventType;

void MorvaneAnalyticsImplementation::Start() { OnInitialized(); }

void MorvaneAnalyticsImplementation::SendEvent(const AnalyticEvent& e) {
  Engine::PublisherAnalytics& kit = Engine::PublisherAnalytics::Current();
  const std::string value = e.Value.value_or("");
  switch (e.eventType) {
    case EventType::GameStart:
      return kit.TrackCustomEvent("game_start");
    case EventType::GameOver:
      // A lost and a completed level reach the same call and differ only in its first argument:
      // value "3" gives (false, 0, "3") here and (true, 0, "3") for LevelComplete.
      return kit.GameFinished(false, 0, value);
    case EventType::LevelStart:
      return kit.GameStarted(value);
    case EventType::LevelComplete:
      return kit.GameFinished(true, 0, value);
    case EventType::TutorialStart:
      return kit.TrackCustomEvent("tutorial_start");
    case EventType::TutorialStep:
      // The one custom event here with a property: the step as an integer, 0 when the event has no
      // value.
      return kit.TrackCustomEvent(
          "tutorial_step",
          {{"step", StepIndexOf(e, "'" + GetEntity().GetName() + "': MorvaneAnalyticsImplementation")}});
    case EventType::TutorialComplete:
      return kit.TrackCustomEvent("tutorial_complete");
    default:
      // Only the name is passed on; e.Value is not part of these events.
      return kit.TrackCustomEvent(e.Name);
  }
}

void MorvaneAnalyticsImplementation::SendAdEvent(const AnalyticAdEvent& e) {
  Engine::PublisherAnalytics& kit = Engine::PublisherAnalytics::Current();
  switch (e.eventType) {
    case EventType::AdStart:
      return kit.TrackCustomEvent("ad_start");
    case EventType::AdClosed:
      return kit.TrackCustomEvent("ad_closed");
    case EventType::RewardComplete:
      return kit.TrackCustomEvent("ad_complete");
    default:
      return;
  }
}

ENGINE_REFLECT(Tarnwick::Analytics::MorvaneAnalyticsImplementation,
               Tarnwick::Analytics::AbstractAnalyticsImplementation) {}

}  // namespace Tarnwick::Analytics
