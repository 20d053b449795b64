/*
 * Registers the group's fields for reflection; the values take effect in Canvas::Refresh, which
 * combines them down the tree.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/reflect.h"

namespace Engine {

ENGINE_REFLECT(Engine::CanvasGroup, Engine::UiBehaviour) {
  type.Field("alpha", &CanvasGroup::alpha);
  type.Field("interactable", &CanvasGroup::interactable);
  type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace Engine
