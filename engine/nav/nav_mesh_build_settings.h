#pragma once
// NavMeshBuildSettings: how walkable geometry becomes a navigation mesh. The defaults suit
// human-sized agents on a road and keep a build of a few hundred square metres in milliseconds.

namespace Engine {

struct NavMeshBuildSettings {
  static constexpr bool kReflectedRecord = true;

  float agentRadius = 0.5f;    // metres kept clear of walls and edges
  float agentHeight = 2.0f;    // metres of headroom an agent needs
  float agentMaxClimb = 0.4f;  // metres: the highest step an agent walks up or down
  float agentMaxSlope = 45;    // degrees from horizontal of the steepest walkable surface
  // The voxel grid. Smaller cells follow edges more closely and cost memory and time with the
  // square of the area; one mesh holds at most 65535 cells a side.
  float cellSize = 0.2f;    // metres, horizontal
  float cellHeight = 0.1f;  // metres, vertical
};

}  // namespace Engine
