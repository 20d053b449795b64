#pragma once

#include "engine/core/component.h"

/// Gives the canvas on its entity the scene's main camera (the first live one, the camera the
/// renderer draws through) each time it is enabled: a HUD canvas in its own prefab cannot name
/// the level's camera.
class CanvasCameraSetter : public Engine::Component {
 public:
  void OnEnable() override;
};
