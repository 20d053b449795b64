/*
 * Gathers an analytics channel's options from the caller's name and start state, the data folder
 * and the game config under the world's assets. A config that cannot be loaded or a bad outbox
 * limit is logged, and the defaults stand.
 */
#include "engine/analytics/analytics_config.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/application.h"
#include "engine/base/game_config.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

constexpr const char* kOutboxLimitSetting = "analytics_outbox_max_bytes";

}  // namespace

AnalyticsChannel::Options AnalyticsChannelOptions(const World& world, std::string name, bool enabled) {
  AnalyticsChannel::Options options{
      .name = std::move(name), .dataFolder = Application::DataFolder(), .enabled = enabled};
  // Without a config file (a test's assets) only the environment can set the endpoint; a file
  // that cannot be read is worth an error.
  const std::filesystem::path file = world.AssetsRoot() / "config" / "game.json";
  // With an error code, exists reports failure without throwing; a path it cannot check counts as
  // no file.
  std::error_code missing;
  Expected<GameConfig> config = std::filesystem::exists(file, missing) ? GameConfig::Load(file) : GameConfig();
  if (!config) {
    Log::Error("Analytics stay on this device: " + config.error().message, options.name);
    // The endpoint is still unset here, so the channel makes no outbox and only writes its log
    // file.
    return options;
  }
  options.endpoint = config.value().GetString("analytics_endpoint");
  options.caFile = config.value().GetString("analytics_ca_file").value_or("");
  if (const std::optional<std::string> limit = config.value().GetString(kOutboxLimitSetting)) {
    std::uintmax_t bytes = 0;
    const auto [end, error] = std::from_chars(limit->data(), limit->data() + limit->size(), bytes);
    // "256k" parses as 256 but stops at the k, so the end is compared too; "-1" or an overflowing
    // number sets the error.
    if (error == std::errc() && end == limit->data() + limit->size() && bytes > 0)
      options.outboxMaxBytes = bytes;
    else
      Log::Error(file.string() + ": " + kOutboxLimitSetting +
                     " must be a whole number of bytes above 0; the outbox keeps " +
                     std::to_string(options.outboxMaxBytes),
                 options.name);
  }
  return options;
}

}  // namespace Engine
