/*
 * Exposes an element's layout wishes to reflection. They are plain fields, stored without a check,
 * so readers have to handle negative sizes.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/reflect.h"

namespace Engine {

ENGINE_REFLECT(Engine::LayoutElement, Engine::UiBehaviour) {
  type.Field("ignoreLayout", &LayoutElement::ignoreLayout);
  type.Field("minWidth", &LayoutElement::minWidth);
  type.Field("minHeight", &LayoutElement::minHeight);
  type.Field("preferredWidth", &LayoutElement::preferredWidth);
  type.Field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace Engine
