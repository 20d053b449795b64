#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace Tarnwick::SceneManager::Transitions {

/// One overlay look: a grid of squares over the root's rectangle that grow and fade in one after
/// another in line order (line 0 at the bottom, column 0 on the left) as `transitionPercent` goes
/// from 0 (nothing shown) to 1 (all covered). The overlay's clips drive `transitionPercent`.
class SquareTransition : public Engine::Component {
 public:
  /// The two square templates, alternating like a checkerboard; deactivated on creation.
  Engine::Ref<Engine::Image> squareA;
  Engine::Ref<Engine::Image> squareB;
  float transitionPercent = 0;
  /// The clones, in line order; built before the first frame.
  std::vector<Engine::Ref<Engine::Image>> squares;
  int lineCount = 0;
  int columnCount = 0;

  /// How far square `k` of `count` is grown and faded in at `t`: 2t² − ((k + 1) / count)², in 0 .. 1.
  static float SquareProgress(float t, int k, int count);

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace Tarnwick::SceneManager::Transitions
