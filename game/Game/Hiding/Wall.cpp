/*
 * Lists the entity in a shared set on enable and unlists it on disable. T asks the SplineObject on
 * each call instead of caching a time, so a later re-projection shows at once.
 */
#include "game/Game/Hiding/Wall.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/Game/Race/SplineObject.h"

float Wall::T() const {
  const SplineObject* placement = splineObject.Get();
  return placement ? placement->T() : 0;
}

void Wall::Awake() { splineObject = GetEntity().GetComponent<SplineObject>(); }

void Wall::OnEnable() { wallsSet->Items.emplace_back(GetEntity()); }

void Wall::OnDisable() { wallsSet->Remove(Engine::Ref<Engine::Entity>(GetEntity())); }

ENGINE_REFLECT(Wall, Engine::Component) {
  type.Field("wallsSet", &Wall::wallsSet);
  type.Field("splineObject", &Wall::splineObject);
}
