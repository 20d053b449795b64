#pragma once

namespace Tarnwick::UI {

/// Whether a timer's progress display grows with the elapsed time or shrinks as the time runs out.
enum class TimerFillMode { Fill = 0, Unfill = 1 };

/// The amount a display in `mode` shows at `normalizedTime`, unclamped: past the end of the count
/// it goes beyond 0..1, and the widget shown decides what that looks like.
constexpr float ShownAmount(TimerFillMode mode, float normalizedTime) {
  return mode == TimerFillMode::Fill ? normalizedTime : 1 - normalizedTime;
}

}  // namespace Tarnwick::UI
