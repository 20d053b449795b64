#pragma once
// A world with an overlay canvas at the default 1280 x 720 screen (one canvas unit a pixel, the
// origin at the screen's centre), a programmatic input source, and buttons that note their
// clicks by name.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {

class UiEventContext : public SceneTestContext {
 protected:
  UiEventContext()
      : input_(&world().GetService<InputSystem>().AddSource(std::make_unique<ProgrammaticInputSource>())) {}

  Canvas& MakeCanvas(int sortingOrder = 0) {
    Entity& root = world().CreateEntity("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }
  /// An image centred `at` (canvas units from the centre) below `parent`.
  Image& MakeImage(Entity& parent, const std::string& name, Vector2 at, Vector2 size = {100, 50}) {
    Entity& e = world().CreateEntity(name);
    e.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform& rect = e.AddComponent<RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return e.AddComponent<Image>();
  }
  Button& MakeButton(Entity& parent, const std::string& name, Vector2 at, Vector2 size = {100, 50}) {
    Image& image = MakeImage(parent, name, at, size);
    Button& button = image.GetEntity().AddComponent<Button>();
    button.targetGraphic = &image;
    button.colors.fadeDuration = 0;
    button.onClick.AddListener([this, name] { clicks_.push_back(name); });
    return button;
  }

  static Vector2 Pixel(Vector2 at) { return {640 + at.x, 360 + at.y}; }
  void MoveTo(Vector2 at) {
    input().MovePointer(Pixel(at));
    Step();
  }
  void Click(Vector2 at) {
    input().MovePointer(Pixel(at));
    input().Press();
    Step();
    input().Release();
    Step();
  }
  void Tap(Key key) {
    input().PressKey(key);
    Step();
    input().ReleaseKey(key);
    Step();
  }
  /// The buttons clicked since the last call, in order.
  std::vector<std::string> TakeClicks() { return std::exchange(clicks_, {}); }

  ProgrammaticInputSource& input() { return *input_; }

 private:
  ProgrammaticInputSource* input_;
  std::vector<std::string> clicks_;
};

using Names = std::vector<std::string>;

}  // namespace Engine::Testing
