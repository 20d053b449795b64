#pragma once
// A scene test with a screen of a given size, an overlay canvas with the default scaler, and
// short ways to make elements under it.

#include "engine/core/entity.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {

class UiTestContext : public SceneTestContext {
 protected:
  /// Sets the screen to `width` x `height` pixels and makes a canvas over it.
  Canvas& MakeCanvas(int width, int height) {
    world().GetService<Screen>().width = width;
    world().GetService<Screen>().height = height;
    Entity& root = world().CreateEntity("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<CanvasScaler>();
    return root.AddComponent<Canvas>();
  }
  /// An element under `parent`, with the rect transform's defaults unless set.
  RectTransform& Element(Component& parent, const char* name, Vector2 size = {100, 100}) {
    Entity& e = world().CreateEntity(name);
    e.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform& rect = e.AddComponent<RectTransform>();
    rect.sizeDelta = size;
    return rect;
  }
  void Frame() { world().GetService<UiSystem>().Refresh(); }
};

}  // namespace Engine::Testing
