#pragma once
// Debug: lines drawn from game code, in world space, whether or not gizmos are on. They go to the
// current world's DebugDraw, which says how long each is kept.

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Engine::Debug {

/// A line shown for `duration` seconds of game time (a time scale of 0 holds it), or in exactly
/// one frame when `duration` is 0.
void DrawLine(Vector3 start, Vector3 end, Color color = Color::White(), float duration = 0);
/// A line from `start` to `start + direction`: the direction's length is the line's.
void DrawRay(Vector3 start, Vector3 direction, Color color = Color::White(), float duration = 0);

}  // namespace Engine::Debug
