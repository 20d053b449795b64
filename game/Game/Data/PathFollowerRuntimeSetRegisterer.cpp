#include "game/Game/Data/PathFollowerRuntimeSetRegisterer.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/Game/Race/PathFollower.h"

void PathFollowerRuntimeSetRegisterer::Awake() { pathFollower = GetEntity().GetComponent<PathFollower>(); }

void PathFollowerRuntimeSetRegisterer::OnEnable() {
  // A missing runner would be listed as an empty entry that every reader trips over later.
  pathFollower.Require();
  pathFollowerRuntimeSet->Add(pathFollower);
}

void PathFollowerRuntimeSetRegisterer::OnDisable() { pathFollowerRuntimeSet->Remove(pathFollower); }

ENGINE_REFLECT(PathFollowerRuntimeSetRegisterer, Engine::Component) {
  type.Field("pathFollowerRuntimeSet", &PathFollowerRuntimeSetRegisterer::pathFollowerRuntimeSet);
  type.Field("pathFollower", &PathFollowerRuntimeSetRegisterer::pathFollower);
}
