#pragma once
// DecalProjector: projects a tinted patch onto the geometry below it, along the entity's forward
// axis. The patch covers the entity's scale: x and y across, z the depth of the projection. The
// renderer draws it translucent, its tint's alpha multiplied by `fadeFactor`.

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace Engine {

class DecalProjector : public Component {
 public:
  /// Joins and leaves the renderer's draw list.
  void OnEnable() override;
  void OnDisable() override;

  /// Tint of the patch; its alpha is the opacity at full fade.
  Color color{1, 1, 1, 0.5f};
  /// 0 (invisible) to 1 (the tint's own opacity).
  float fadeFactor = 1;
};

}  // namespace Engine
