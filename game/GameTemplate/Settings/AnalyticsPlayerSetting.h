#pragma once

#include "game/Analytics/AnalyticsConsent.h"
#include "game/GameTemplate/Settings/BasicPlayerSetting.h"

namespace Tarnwick::GameTemplate::Settings {

/// The analytics setting of the settings panel: hands its value to the loaded AnalyticsConsent, so
/// both analytics services follow at once. Its key is the consent's own, so the two read and save
/// the same value.
class AnalyticsPlayerSetting : public BasicPlayerSetting {
 public:
  AnalyticsPlayerSetting() { key = std::string(Analytics::AnalyticsConsent::ANALYTICS_KEY); }

 protected:
  /// Without a loaded AnalyticsConsent this is an authoring error: the services would not follow.
  void ApplyState() override;
};

}  // namespace Tarnwick::GameTemplate::Settings
