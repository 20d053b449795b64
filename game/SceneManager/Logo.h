#pragma once

#include "engine/core/component.h"

namespace Tarnwick::SceneManager {

/// A logo shown for a fixed time: once `logoDuration` seconds of scaled game time have passed
/// (checked every frame from the first), it asks the life-cycle manager for the first scene, once.
class Logo : public Engine::Component {
 public:
  float logoDuration = 2;

  void Update() override;

 private:
  float logoTimeCounter_ = 0;
  bool logoEnded_ = false;
};

}  // namespace Tarnwick::SceneManager
