/*
 * Translates the game's analytic events into calls on the engine's analytics service. Start
 * reports readiness through OnInitialized; after that, SendEvent and SendAdEvent each fetch the
 * current service, stop if the player has opted out, and choose the service call by event type.
 * The class adds no fields, so nothing is carried from one event to the next.
 */
#include "game/Analytics/Backends/EngineAnalyticsImplementation.h"

#include "engine/analytics/engine_analytics.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/Analytics/Backends/StepIndex.h"

namespace Tarnwick::Analytics {

using EventType = AnalyticsManager::EventType;

void EngineAnalyticsImplementation::Start() { OnInitialized(); }

void EngineAnalyticsImplementation::SendEvent(const AnalyticEvent& e) {
  Engine::EngineAnalytics& service = Engine::EngineAnalytics::Current();
  // Tested at each event rather than once in Start, so a changed choice applies from the next
  // event on.
  if (service.OptOut()) return;
  // A missing value and an empty one are sent alike, as an empty string.
  const std::string value = e.Value.value_or("");
  switch (e.eventType) {
    case EventType::GameStart:
      return service.GameStart();
    case EventType::GameOver:
      return service.GameOver();
    case EventType::LevelStart:
      return service.LevelStart(value);
    case EventType::LevelComplete:
      return service.LevelComplete(value);
    case EventType::TutorialStart:
      return service.TutorialStart();
    case EventType::TutorialStep:
      // The service takes the step as a number. The second argument only labels the error logged
      // for a malformed value, as in 'Hud': EngineAnalyticsImplementation.
      return service.TutorialStep(StepIndexOf(e, "'" + GetEntity().GetName() + "': EngineAnalyticsImplementation"));
    case EventType::TutorialComplete:
      return service.TutorialComplete();
    default:
      return service.CustomEvent(e.Name, {{"param", value}});
  }
}

void EngineAnalyticsImplementation::SendAdEvent(const AnalyticAdEvent& e) {
  Engine::EngineAnalytics& service = Engine::EngineAnalytics::Current();
  if (service.OptOut()) return;
  switch (e.eventType) {
    case EventType::AdStart:
      return service.AdStart(e.IsRewarded, e.AdvertisingNetwork, e.PlacementId);
    case EventType::AdClosed:
    case EventType::RewardComplete:
      return service.AdComplete(e.IsRewarded, e.AdvertisingNetwork, e.PlacementId);
    default:
      return;
  }
}

ENGINE_REFLECT(Tarnwick::Analytics::EngineAnalyticsImplementation,
               Tarnwick::Analytics::AbstractAnalyticsImplementation) {}

}  // namespace Tarnwick::Analytics
