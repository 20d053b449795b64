#pragma once

#include "engine/core/component.h"

/// Marks a runner that takes a starting lane; lanes are given from the road's left edge in
/// ascending `order`.
class RailElement : public Engine::Component {
 public:
  int order = 0;

  int Order() const { return order; }
};
