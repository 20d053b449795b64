/*
 * Holds what drawn UI elements share: when their mesh is rebuilt or dropped, how they find their
 * rectangle, canvas and scale, and how a picture is fitted with its aspect kept.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

// OnDisable emptied the placed mesh, so it has to be built again even if no field changed.
void Graphic::OnEnable() { rebuild_ = true; }

void Graphic::OnDisable() { placed_.Clear(); }

RectTransform& Graphic::GetRectTransform() const {
  RectTransform* rect = GetEntity().GetComponent<RectTransform>();
  if (!rect) throw AuthoringError("a UI graphic needs a RectTransform on its entity");
  return *rect;
}

Canvas* Graphic::GetCanvas() const { return GetEntity().GetComponentInParent<Canvas>(); }

float Graphic::CanvasScale() const {
  if (canvasScale_ > 0) return canvasScale_;
  // Before the first canvas pass there is no stored scale, so the ancestors are searched.
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1;
}

ENGINE_REFLECT(Engine::Graphic, Engine::UiBehaviour) {
  type.Field("color", &Graphic::color);
  type.Field("raycastTarget", &Graphic::raycastTarget);
}

// Both parts of `size` must be non-zero. A square picture in a 200 x 100 rect becomes 100 x 100,
// moved 50 to the right.
Rect FitAspect(const Rect& rect, Vector2 size) {
  const float aspect = size.x / size.y;
  Rect area = rect;
  if (rect.width / std::max(rect.height, 1e-6f) > aspect) {
    area.width = rect.height * aspect;
    area.x = rect.x + (rect.width - area.width) / 2;
  } else {
    area.height = rect.width / aspect;
    area.y = rect.y + (rect.height - area.height) / 2;
  }
  return area;
}

}  // namespace Engine
