#pragma once
// The clock a timed component follows (a timer, a rotator): which seconds it adds and whether it
// ticks in frames or in fixed physics steps.

namespace Tarnwick::CommonTools {

/// Values outside the list behave as Scaled.
enum class TimeScale { Scaled = 0, Unscaled = 1, Fixed = 2, FixedUnscaled = 3, Smooth = 4 };

/// Whether the clock ticks in fixed physics steps (Fixed, FixedUnscaled) rather than in frames.
bool TicksInFixedSteps(TimeScale clock);
/// The clock's seconds for the current tick: read in FixedUpdate for the fixed clocks, in Update
/// for the others.
float TickSeconds(TimeScale clock);

}  // namespace Tarnwick::CommonTools
