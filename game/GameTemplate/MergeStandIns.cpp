// Stand-ins for the analytics manager's entry point and the store review, whose real sources come
// from other branches: this file only lets the level flow link and be tested before they land, and
// is dropped when they do.

#include "engine/base/log.h"
#include "engine/core/reflect.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/GameTemplate/StoreReview.h"

namespace Tarnwick::Analytics {

AnalyticsManager* AnalyticsManager::Instance = nullptr;

void AnalyticsManager::Awake() {
  if (!Instance) Instance = this;
}

void AnalyticsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AnalyticsManager::RecordEvent(EventType eventType, std::optional<std::string> value) {
  if (!Instance) return;
  static constexpr const char* kNames[] = {"game_start", "game_over", "level_start", "level_complete"};
  const auto type = static_cast<size_t>(eventType);
  Engine::Log::Info(std::string("Record event ") + (type < 4 ? kNames[type] : "custom") +
                    ", value: " + value.value_or(""));
}

}  // namespace Tarnwick::Analytics

namespace Tarnwick::GameTemplate {

void StoreReview::Awake() {}

void StoreReview::RequestStoreReview() { requested = true; }

}  // namespace Tarnwick::GameTemplate

ENGINE_REFLECT(Tarnwick::Analytics::AnalyticsManager, Engine::Component) {}

ENGINE_REFLECT(Tarnwick::GameTemplate::StoreReview, Engine::Component) {
  type.Field("requested", &Tarnwick::GameTemplate::StoreReview::requested);
}
