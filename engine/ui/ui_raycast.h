#pragma once
// The pointer cast against what the canvases draw: the graphic on top at a point of the screen.

#include <span>

#include "engine/math/vector2.h"

namespace Engine {

class Canvas;
class Graphic;

/// The raycast target drawn on top at `pixel` (pixels from the bottom-left corner, y up) among
/// `canvases`, given in drawing order (so the last is searched first), or null. A graphic is hit
/// where its rectangle and its clip contain the point, when it is a raycast target and no canvas
/// group above it stops raycasts. Reads the nodes of the canvases' last frame pass.
Graphic* RaycastUi(std::span<Canvas* const> canvases, Vector2 pixel);

}  // namespace Engine
