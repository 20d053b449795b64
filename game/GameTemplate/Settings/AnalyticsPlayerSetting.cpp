/*
 * Hands the on/off state kept by the base class to the loaded consent component, and throws when
 * there is none.
 */
#include "game/GameTemplate/Settings/AnalyticsPlayerSetting.h"

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace Tarnwick::GameTemplate::Settings {

void AnalyticsPlayerSetting::ApplyState() {
  // Looked up at each call and not kept, so a consent component loaded later is found.
  auto* consent = GetWorld().FindObjectOfType<Analytics::AnalyticsConsent>();
  if (!consent) throw Engine::AuthoringError("no AnalyticsConsent is loaded to take the analytics setting");
  consent->SetConsent(State());
}

}  // namespace Tarnwick::GameTemplate::Settings

ENGINE_REFLECT(Tarnwick::GameTemplate::Settings::AnalyticsPlayerSetting,
               Tarnwick::GameTemplate::Settings::BasicPlayerSetting) {}
