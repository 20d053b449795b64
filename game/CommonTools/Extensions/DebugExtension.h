#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Tarnwick::CommonTools::Extensions::DebugExtension {

/// Three debug lines through `center` along the world's up, right and forward axes, each reaching
/// `size` either side, shown for `duration` seconds of game time (0: one frame).
void DrawCross(Engine::Vector3 center, float size, Engine::Color color = Engine::Color::White(), float duration = 0);

}  // namespace Tarnwick::CommonTools::Extensions::DebugExtension
