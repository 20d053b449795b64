#pragma once
// The shipped level data with one of its scenes loaded and stepped once, a programmatic input for
// the player, and the scene's components by file id.

#include <memory>
#include <string>

#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "tests/game/Game/ComponentOn.h"
#include "tests/support/shipped_scenes_context.h"

class ShippedSceneTest : public Engine::Testing::ShippedScenesContext {
 protected:
  void LoadShipped(const std::string& scene) {
    input = &world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
    auto loaded = world().Scenes().LoadScene(scene);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    Step(1, kFrame);
  }

  /// The first component of type T on the entity whose file id is `fileId`, enabled or not.
  template <class T>
  T& On(const std::string& fileId) {
    return ComponentOn<T>(world(), fileId);
  }
  template <class T>
  T* Asset(const char* path) {
    return world().Assets().Load<T>(path);
  }
  float Now() { return static_cast<float>(world().Time().time); }

  static constexpr double kFrame = 1.0 / 60;
  Engine::ProgrammaticInputSource* input = nullptr;
};
