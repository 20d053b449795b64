#pragma once

#include "engine/core/ref.h"
#include "game/Game/Race/RoadSurface.h"

/// Lines the runners up at the start: before its first frame it places every active RailElement
/// side by side across the road, at its own position and orientation. Path followers measure
/// their lanes after it (execution order), so each runner keeps its lane for the race.
class Rails : public Engine::Component {
 public:
  /// Only its width is read. Without a road, nothing is placed.
  Engine::Ref<RoadSurface> road;

  /// Once per level load, before the first frame: lines up every active RailElement, in ascending
  /// order from the road's left edge. Equal orders keep the engine's order of the elements.
  void Start() override;
};
