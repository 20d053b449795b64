#pragma once

#include <cstdint>

namespace Tarnwick::PluggableAI {

/// The engine call point at which an AIController ticks its machine (level data stores the int).
enum class UpdateType : int32_t {
  PerFrame = 0,      // Update: every frame
  PerFixedStep = 1,  // FixedUpdate: every fixed physics step
  AfterFrame = 2,    // LateUpdate: after all frame updates
};

}  // namespace Tarnwick::PluggableAI
