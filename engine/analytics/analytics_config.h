#pragma once
// What both analytics services read at start-up: the data folder, and from the world's
// assets/config/game.json (or the environment) analytics_endpoint and analytics_ca_file. Their
// values are never logged.

#include <string>

#include "engine/analytics/analytics_channel.h"

namespace Engine {

class World;

/// The options of the channel `name`. A config that cannot be read is reported and gives a
/// channel that keeps to the files.
AnalyticsChannel::Options AnalyticsChannelOptions(const World& world, std::string name, bool enabled);

}  // namespace Engine
