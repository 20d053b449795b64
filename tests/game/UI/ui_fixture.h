#pragma once

#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/shipped_scenes_context.h"

namespace Tarnwick::UI::Testing {

/// The shipped level data with one overlay canvas at 1080 x 1920 (scale 1, so canvas units are
/// pixels) and a programmatic pointer.
struct UiFixture : Engine::Testing::ShippedScenesContext {
  Engine::ProgrammaticInputSource& input =
      world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  Engine::Canvas* canvas = nullptr;

  void SetUp() override {
    world().GetService<Engine::Screen>().width = 1080;
    world().GetService<Engine::Screen>().height = 1920;
    Engine::Entity& root = world().CreateEntity("Canvas");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::CanvasScaler>();
    canvas = &root.AddComponent<Engine::Canvas>();
  }

  Engine::Entity& Element(const char* name, Engine::Entity* parent = nullptr) {
    Engine::Entity& e = world().CreateEntity(name);
    e.GetTransform().SetParent(&(parent ? *parent : canvas->GetEntity()).GetTransform(), false);
    e.AddComponent<Engine::RectTransform>();
    return e;
  }
  Engine::Text& Label(const char* name, Engine::Entity* parent = nullptr) {
    Engine::Text& text = Element(name, parent).AddComponent<Engine::Text>();
    text.font = world().Assets().Load<Engine::Font>("fonts/dejavu_sans.asset.json");
    return text;
  }
  /// A press and release at a point of the screen, in the frames they take.
  void Click(Engine::Vector2 at) {
    input.MovePointer(at);
    input.Press();
    Step();
    input.Release();
    Step();
  }
};

}  // namespace Tarnwick::UI::Testing
