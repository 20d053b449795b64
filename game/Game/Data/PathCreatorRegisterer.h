#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/Game/Data/PathCreatorVariable.h"

/// Publishes the course: on creation it stores its entity's path component into
/// `pathCreatorVariable`. It never clears the variable; the last registerer created wins.
class PathCreatorRegisterer : public Engine::Component {
 public:
  Engine::Ref<PathCreatorVariable> pathCreatorVariable;

  /// Stores the entity's path component (none when the entity has no path component).
  void Awake() override;
};
