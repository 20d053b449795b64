/*
 * Finds the topmost graphic under a screen pixel by walking canvases, and the nodes of each, from
 * last to first and returning at the first hit. The pixel is converted once per canvas, then once
 * per candidate node into that element's own space.
 */
#include "engine/ui/ui_raycast.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

Graphic* RaycastUi(std::span<Canvas* const> canvases, Vector2 pixel) {
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    const Vector2 point = (*canvas)->ScreenToCanvas(pixel);
    const std::vector<UiNode>& nodes = (*canvas)->Nodes();
    const std::vector<Rect>& clips = (*canvas)->DrawData().clips;
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
      if (!node->graphic || !node->graphic->raycastTarget || !node->blocksRaycasts) continue;
      // A negative index means no clip. Clips are tested in canvas space, the rectangle below in
      // the element's space.
      if (node->clip >= 0 && static_cast<size_t>(node->clip) < clips.size() && !clips[node->clip].Contains(point))
        continue;
      const Vector3 local = node->toCanvas.Inverse({point.x, point.y, 0});
      if (node->rect->CurrentRect().Contains({local.x, local.y})) return node->graphic;
    }
  }
  return nullptr;
}

}  // namespace Engine
