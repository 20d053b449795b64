#pragma once
// The records of debug drawing: what DebugDraw keeps and the renderer draws, in world space.

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

/// Rays are recorded as lines from their origin to origin + direction.
enum class DebugShapeKind { Line, WireSphere, Sphere, WireCube, Cube };

enum class DebugLifetime {
  Gizmo,     // recorded by a gizmo pass; replaced by the next pass (the next frame's)
  OneFrame,  // a debug line without a duration: seen by exactly one frame's drawing
  Timed,     // a debug line kept while game time is below expiresAt
};

struct DebugShape {
  DebugShapeKind kind = DebugShapeKind::Line;
  Vector3 from, to;     // Line: end points
  Vector3 center;       // spheres and boxes
  Vector3 size;         // boxes: edge lengths along the box's own axes
  float radius = 0;     // spheres
  Quaternion rotation;  // boxes: orientation (that of the gizmo matrix they were drawn under)
  Color color = Color::White();
  DebugLifetime lifetime = DebugLifetime::Gizmo;
  double expiresAt = 0;  // Timed: seconds of the frame clock (World::Time().time) at which it goes
};

}  // namespace Engine
