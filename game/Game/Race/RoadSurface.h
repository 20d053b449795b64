#pragma once

#include "engine/core/component.h"

/// What the start line reads of the level's road: its width. The road mesh maker of the
/// level-building tools is one; FixedWidthRoad stands in on levels whose road is not generated.
class RoadSurface : public Engine::Component {
 public:
  /// Width of the road across the course, in world units.
  virtual float Width() const = 0;
};

/// A road of an authored width.
class FixedWidthRoad : public RoadSurface {
 public:
  float width = 8;

  float Width() const override { return width; }
};
