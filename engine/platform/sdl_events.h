#pragma once
// The translation of SDL's events into device events. Internal to engine/platform (and the tests
// that feed it events built by hand): nothing else sees SDL.

#include <SDL.h>

#include <optional>

#include "engine/platform/device_event.h"

namespace Engine {

/// The device event `event` carries; nullopt for an event the input does not need.
std::optional<DeviceEvent> FromSdl(const SDL_Event& event);

}  // namespace Engine
