#include "engine/analytics/analytics_config.h"

#include <filesystem>

#include "engine/base/application.h"
#include "engine/base/game_config.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

namespace Engine {

AnalyticsChannel::Options AnalyticsChannelOptions(const World& world, std::string name, bool enabled) {
  AnalyticsChannel::Options options{
      .name = std::move(name), .dataFolder = Application::DataFolder(), .enabled = enabled};
  // Without a config file (a test's assets) only the environment can set the endpoint; a file
  // that cannot be read is worth an error.
  const std::filesystem::path file = world.AssetsRoot() / "config" / "game.json";
  std::error_code missing;
  Expected<GameConfig> config = std::filesystem::exists(file, missing) ? GameConfig::Load(file) : GameConfig();
  if (!config) {
    Log::Error("Analytics stay on this device: " + config.error().message, options.name);
    return options;
  }
  options.endpoint = config.value().GetString("analytics_endpoint");
  options.caFile = config.value().GetString("analytics_ca_file").value_or("");
  return options;
}

}  // namespace Engine
