#pragma once

#include "engine/core/component.h"

namespace Tarnwick::CommonTools::Resolvers {

/// What an item identifier resolves to: each kind of item brings its own.
class AbstractResolver : public Engine::Component {
 public:
  virtual void Resolve() = 0;
};

}  // namespace Tarnwick::CommonTools::Resolvers
