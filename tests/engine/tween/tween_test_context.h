#pragma once
// A scene test whose tweens tests drive by stepping the engine's clock.

#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {

class TweenTestContext : public SceneTestContext {
 protected:
  Transform& MakeTransform(const char* name = "Mover") { return world().CreateEntity(name).GetTransform(); }
  TweenManager& Tweens() { return world().GetService<TweenManager>(); }
};

}  // namespace Engine::Testing
