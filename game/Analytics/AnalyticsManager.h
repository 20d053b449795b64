#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tarnwick::Analytics {

class AbstractAnalyticsImplementation;

/// The game's one entry point for analytics: each event is logged and handed to every back-end
/// found on the manager's entity and its active descendants when it was created. The first
/// manager created is in charge (see CommonTools::Managers); a later one destroys its own entity.
class AnalyticsManager : public Engine::Component {
 public:
  enum class EventType {
    GameStart = 0,
    GameOver = 1,
    LevelStart = 2,
    LevelComplete = 3,
    AdStart = 4,
    AdClosed = 5,
    RewardComplete = 6,
    TutorialStart = 7,
    TutorialStep = 8,
    TutorialComplete = 9,
    Custom = 10,
  };
  enum class AdType { Banner = 0, Interstitial = 1, Rewarded = 2 };

  struct AnalyticEvent {
    EventType eventType = EventType::Custom;
    std::string Name;
    std::optional<std::string> Value;
  };
  struct AnalyticAdEvent {
    EventType eventType = EventType::AdStart;
    std::string Name;
    AdType adType = AdType::Banner;
    bool IsRewarded = false;
    int AdvertisingNetwork = 0;
    std::string PlacementId;
  };

  /// Names by EventType value.
  static const std::vector<std::string>& EventTypes();
  /// The 82 advertising networks' names by code, "None" first.
  static const std::vector<std::string>& AdvertisingNetworkMatchTable();

  /// Collected once, in Awake; a back-end destroyed since reads as missing and is skipped.
  std::vector<Engine::Ref<AbstractAnalyticsImplementation>> analyticsImplementations;

  /// The manager in charge of the running world takes the event; without one it is dropped,
  /// without a log line. The game records from call points and from code that has no entity at
  /// hand, so these find the world as World::Current.
  static void RecordEvent(EventType eventType, std::optional<std::string> value);
  static void RecordCustomEvent(std::string name, std::optional<std::string> value);
  static void RecordAdEvent(EventType eventType, AdType adType, bool isRewarded, int advertisingNetwork,
                            std::string placementId);
  /// The table's entry for `network`; empty past its end (or below 0).
  static std::string GetNetworkAdName(int network);
  /// "Banner", "Interstitial" or "Rewarded".
  static std::string_view AdTypeName(AdType adType);

  /// A second manager destroys its own entity; the first takes charge and collects the back-ends
  /// on its entity, then on its active descendants depth first.
  void Awake() override;
};

}  // namespace Tarnwick::Analytics
