#pragma once
// Reaching a loaded level's components the way its file names them: by the entity's file id.

#include <stdexcept>
#include <string>

#include "engine/core/entity.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

/// The first component of type T, enabled or not, on the entity whose file id is `id`; throws
/// (failing the test) when there is none.
template <class T>
T& ComponentOn(Engine::World& world, const std::string& id) {
  for (T* component : world.FindObjectsOfType<T>(true))
    if (component->GetEntity().FileId() == id) return *component;
  throw std::runtime_error("no " + Engine::TypeOf<T>().Name() + " on '" + id + "'");
}
