/*
 * Tells timed components which update loop their clock belongs to and how many seconds the current
 * tick lasts.
 */
#include "game/CommonTools/TimeScale.h"

#include "engine/core/time.h"

namespace Tarnwick::CommonTools {

bool TicksInFixedSteps(TimeScale clock) { return clock == TimeScale::Fixed || clock == TimeScale::FixedUnscaled; }

float TickSeconds(TimeScale clock) {
  switch (clock) {
    case TimeScale::Unscaled:
      return Engine::Time::UnscaledDeltaTime();
    case TimeScale::Fixed:
      return Engine::Time::FixedDeltaTime();
    case TimeScale::FixedUnscaled:
      return Engine::Time::FixedUnscaledDeltaTime();
    case TimeScale::Smooth:
      return Engine::Time::SmoothDeltaTime();
    // Scaled lands here along with values outside the enum, which TicksInFixedSteps likewise
    // counts as frame clocks.
    default:
      return Engine::Time::DeltaTime();
  }
}

}  // namespace Tarnwick::CommonTools
