/*
 * Both calls end in the current world's DebugDraw: a ray is first turned into a line's two end
 * points.
 */
#include "engine/debug/debug.h"

#include "engine/debug/debug_draw.h"

namespace Engine::Debug {

void DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
  World::Current().GetService<DebugDraw>().AddLine(start, end, color, duration);
}

void DrawRay(Vector3 start, Vector3 direction, Color color, float duration) {
  DrawLine(start, start + direction, color, duration);
}

}  // namespace Engine::Debug
