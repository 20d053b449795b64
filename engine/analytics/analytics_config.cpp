#include "engine/analytics/analytics_config.h"

#include "engine/base/application.h"
#include "engine/base/game_config.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

namespace Engine {

AnalyticsChannel::Options AnalyticsChannelOptions(const World& world, std::string name, bool enabled) {
  AnalyticsChannel::Options options{
      .name = std::move(name), .dataFolder = Application::DataFolder(), .enabled = enabled};
  Expected<GameConfig> config = GameConfig::Load(world.AssetsRoot() / "config" / "game.json");
  if (!config) {
    Log::Error("Analytics stay on this device: " + config.error().message, options.name);
    return options;
  }
  options.endpoint = config.value().GetString("analytics_endpoint");
  options.caFile = config.value().GetString("analytics_ca_file").value_or("");
  return options;
}

}  // namespace Engine
