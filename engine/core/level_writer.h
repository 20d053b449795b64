#pragma once
// Writes entity trees back as level data, through the same reflection that reads them, so that
// tools (baking, asset creation) can save what they produced.

#include <filesystem>
#include <vector>

#include "engine/base/expected.h"
#include "engine/core/serialization_context.h"

namespace Engine {

class Entity;
class Scene;

/// {"entities": [...]} for the trees under `roots`. Entities keep their file ids where those are
/// unique (others get "entity-N"); every serialised field is written. References to objects of the
/// written trees become ids ("id", "id#Type", "id#Type:N"), references to assets their paths, and
/// references to anything else null. Prefab instances are written as plain entities.
Json WriteEntities(const std::vector<Entity*>& roots);

/// A scene file: {"scene": name, "entities": [...]}.
Json WriteScene(const Scene& scene);

/// Writes a scene file atomically.
Status SaveScene(const Scene& scene, const std::filesystem::path& file);

}  // namespace Engine
