#include "game/Analytics/AnalyticsConsent.h"

#include "engine/analytics/engine_analytics.h"
#include "engine/analytics/publisher_analytics.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/storage/enciphered_preferences.h"

namespace Tarnwick::Analytics {
namespace {

void Apply(bool consent) {
  Engine::EngineAnalytics::Current().SetOptOut(!consent);
  Engine::PublisherAnalytics::Current().SetConsent(consent);
}

}  // namespace

void AnalyticsConsent::Awake() {
  // Read only from an initialised store: an uninitialised one would answer the default for
  // every key, which is the same choice here, but say nothing about why.
  const Engine::EncipheredPreferences& store = Engine::SecurePreferences();
  Apply(!store.IsInitialized() || store.GetInt(ANALYTICS_KEY, 1) != 0);
}

void AnalyticsConsent::SetConsent(bool consent) {
  Apply(consent);
  if (Engine::Status saved = Engine::SecurePreferences().SetInt(ANALYTICS_KEY, consent ? 1 : 0); !saved)
    Engine::Log::Error("The analytics setting could not be saved: " + saved.error().message, GetEntity().GetName());
}

ENGINE_REFLECT(Tarnwick::Analytics::AnalyticsConsent, Engine::Component) {
  type.Method("SetConsent", &Tarnwick::Analytics::AnalyticsConsent::SetConsent);
}

}  // namespace Tarnwick::Analytics
