#pragma once
// A world whose tweens tests drive by stepping the engine's clock, with its log captured.

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Engine::Testing {

class TweenTestContext : public ::testing::Test {
 protected:
  TweenTestContext() { Log::SetConsoleEnabled(false); }
  ~TweenTestContext() override { Log::SetConsoleEnabled(true); }

  /// Runs whole frames of `seconds` each (real time; the scaled clock follows the time scale).
  void Step(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) world_.Step(seconds);
  }
  Transform& MakeTransform(const char* name = "Mover") { return world_.CreateEntity(name).GetTransform(); }
  TweenManager& Tweens() { return world_.GetService<TweenManager>(); }
  World& world() { return world_; }

  LogCapture log_;

 private:
  World world_;
};

}  // namespace Engine::Testing
