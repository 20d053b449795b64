#include "engine/ui/graphic.h"

#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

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
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1;
}

ENGINE_REFLECT(Engine::Graphic, Engine::UiBehaviour) {
  type.Field("color", &Graphic::color);
  type.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace Engine
