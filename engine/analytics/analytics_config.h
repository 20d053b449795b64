#pragma once
// What both analytics services read at start-up: the data folder, and from the world's
// assets/config/game.json (or the environment) analytics_endpoint, analytics_ca_file and
// analytics_outbox_max_bytes (each service's outbox limit, in bytes, as text). Their values are
// never logged.

#include <string>

#include "engine/analytics/analytics_channel.h"

namespace Engine {

class World;

/// The options of the channel `name`. A config that cannot be read is reported and gives a
/// channel that keeps to the files; an outbox limit that is no whole number above 0 is reported
/// and the default kept.
AnalyticsChannel::Options AnalyticsChannelOptions(const World& world, std::string name, bool enabled);

}  // namespace Engine
