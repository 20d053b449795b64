#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace Tarnwick::Analytics {

/// The player's analytics setting, kept in the enciphered store under "analytics" (1 on, 0 off,
/// on by default): applied to both analytics services on creation, before any event is sent, and
/// saved at once when changed. The --no-analytics flag holds both services off whatever it says.
class AnalyticsConsent : public Engine::Component {
 public:
  static constexpr std::string_view ANALYTICS_KEY = "analytics";

  void Awake() override;
  /// Turns analytics on or off and saves the choice.
  void SetConsent(bool consent);
};

}  // namespace Tarnwick::Analytics
