#pragma once

namespace Engine {

/// What a path time outside 0..1 means.
enum class EndOfPathInstruction {
  /// Continue from the other end: 1.25 reads as 0.25 and -0.25 as 0.75. A whole time above 1
  /// (1, 2, ...) reads as the end, so a follower that stopped exactly at the end stays there.
  Loop = 0,
  /// Bounce back: 1.25 reads as 0.75, 2.25 as 0.25, -0.25 as 0.25.
  Reverse = 1,
  /// Clamp to the nearer end.
  Stop = 2,
};

/// The time in 0..1 that `t` reads as under `instruction`.
float ApplyEndOfPathInstruction(float t, EndOfPathInstruction instruction);

}  // namespace Engine
