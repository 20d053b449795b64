#pragma once

#include "engine/core/component.h"

namespace Tarnwick::CommonTools {

/// Lets level data destroy an entity.
class Destroyable : public Engine::Component {
 public:
  /// Destroys this entity at the end of the frame.
  void Destroy();
};

}  // namespace Tarnwick::CommonTools
