/*
 * Measures an element's preferred size and writes it to its RectTransform. Canvas::Refresh calls
 * LayoutSelf before it computes the element's rectangle, so the new size counts in the same pass.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

/// The preferred size along `axis`, or a negative value when nothing on the entity has one.
float PreferredOf(RectTransform& self, RectTransform::Axis axis) {
  // The first live layout group decides, even when a LayoutElement is present too.
  Entity& entity = self.GetEntity();
  for (const auto& component : entity.Components())
    if (component->IsLive() && component->GetType().IsA(TypeOf<LayoutGroup>()))
      return static_cast<LayoutGroup&>(*component).PreferredSize(self, axis);
  const LayoutElement* element = entity.GetComponent<LayoutElement>();
  if (!element || !element->IsLive()) return -1;
  return axis == RectTransform::Axis::Horizontal ? element->preferredWidth : element->preferredHeight;
}

}  // namespace

void ContentSizeFitter::LayoutSelf(RectTransform& self) {
  // Width is set before height is measured, so the vertical query already sees the fitted width.
  for (RectTransform::Axis axis : {RectTransform::Axis::Horizontal, RectTransform::Axis::Vertical}) {
    const FitMode fit = axis == RectTransform::Axis::Horizontal ? horizontalFit : verticalFit;
    if (fit != FitMode::PreferredSize) continue;
    const float size = PreferredOf(self, axis);
    // Negative means that no preferred size was found, so the element keeps its size; zero is a
    // valid size and is applied.
    if (size < 0) continue;
    self.SetSizeWithCurrentAnchors(axis, size);
  }
}

ENGINE_REFLECT(Engine::ContentSizeFitter, Engine::LayoutController) {
  type.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
  type.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace Engine
