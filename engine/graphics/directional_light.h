#pragma once
// DirectionalLight: light from far away, shining along its entity's forward axis. The renderer
// uses the first live one of the loaded scenes; without one, a white light shines down and away
// from the default view (the rotation Euler(50, -30, 0)) over the same ambient as below.
// Surfaces are lit per face: colour x (ambient + light x intensity x cos(angle to the light)).

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace Engine {

class DirectionalLight : public Component {
 public:
  /// Joins and leaves the renderer's draw list.
  void OnEnable() override;
  void OnDisable() override;

  Color color = Color::White();
  float intensity = 1;
  /// Light reaching every face, also those turned away from the light.
  Color ambientColor{0.35f, 0.35f, 0.35f, 1};
};

}  // namespace Engine
