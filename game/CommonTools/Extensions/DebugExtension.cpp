/*
 * Draws a three-axis marker out of the engine's debug lines.
 */
#include "game/CommonTools/Extensions/DebugExtension.h"

#include "engine/debug/debug.h"

namespace Tarnwick::CommonTools::Extensions::DebugExtension {

void DrawCross(Engine::Vector3 center, float size, Engine::Color color, float duration) {
  // Each line is twice `size` long: with center x = 1 and size 0.5, the right axis runs from x =
  // 0.5 to 1.5.
  for (const Engine::Vector3 axis : {Engine::Vector3::Up(), Engine::Vector3::Right(), Engine::Vector3::Forward()})
    Engine::Debug::DrawLine(center - axis * size, center + axis * size, color, duration);
}

}  // namespace Tarnwick::CommonTools::Extensions::DebugExtension
