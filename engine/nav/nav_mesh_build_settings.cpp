/*
 * Describes the mesh build settings to the reflection system, pairing names with member pointers;
 * a field added to the struct needs its own line here to be reflected.
 */
#include "engine/nav/nav_mesh_build_settings.h"

#include "engine/core/reflect.h"

ENGINE_REFLECT_RECORD(Engine::NavMeshBuildSettings) {
  using Engine::NavMeshBuildSettings;
  type.Field("agentRadius", &NavMeshBuildSettings::agentRadius);
  type.Field("agentHeight", &NavMeshBuildSettings::agentHeight);
  type.Field("agentMaxClimb", &NavMeshBuildSettings::agentMaxClimb);
  type.Field("agentMaxSlope", &NavMeshBuildSettings::agentMaxSlope);
  type.Field("cellSize", &NavMeshBuildSettings::cellSize);
  type.Field("cellHeight", &NavMeshBuildSettings::cellHeight);
}
