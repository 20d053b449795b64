/*
 * Turns each drawing call into one world-space record. The helpers fetch the current world's
 * DebugDraw, put the points through its matrix, add its colour and hand the shape to AddGizmo,
 * which drops it outside a gizmo pass. Colour and matrix are held by that service, so a setter
 * affects the calls after it until the next reset.
 */
#include "engine/debug/gizmos.h"

#include <algorithm>
#include <cmath>

#include "engine/debug/debug_draw.h"

namespace Engine::Gizmos {
namespace {

DebugDraw& Service() { return World::Current().GetService<DebugDraw>(); }

void Line(Vector3 from, Vector3 to) {
  DebugDraw& draw = Service();
  const GizmoMatrix& m = draw.GetGizmoMatrix();
  draw.AddGizmo({.kind = DebugShapeKind::Line,
                 .from = m.MultiplyPoint(from),
                 .to = m.MultiplyPoint(to),
                 .color = draw.GetGizmoColor()});
}

void Sphere(DebugShapeKind kind, Vector3 center, float radius) {
  DebugDraw& draw = Service();
  const GizmoMatrix& m = draw.GetGizmoMatrix();
  // The sign of a mirroring scale is dropped so that the radius keeps its own: scale (1, -3, 2)
  // turns radius 0.5 into 1.5.
  const float scale = std::max({std::abs(m.scale.x), std::abs(m.scale.y), std::abs(m.scale.z)});
  draw.AddGizmo(
      {.kind = kind, .center = m.MultiplyPoint(center), .radius = radius * scale, .color = draw.GetGizmoColor()});
}

void Box(DebugShapeKind kind, Vector3 center, Vector3 size) {
  DebugDraw& draw = Service();
  const GizmoMatrix& m = draw.GetGizmoMatrix();
  // Edge lengths ignore mirroring, but the centre does not: under scale (-2, 1, 1) alone, a unit
  // box at x = 1 becomes 2 wide at x = -2.
  const Vector3 scale{std::abs(m.scale.x), std::abs(m.scale.y), std::abs(m.scale.z)};
  draw.AddGizmo({.kind = kind,
                 .center = m.MultiplyPoint(center),
                 .size = Vector3::Scale(size, scale),
                 .rotation = m.rotation,
                 .color = draw.GetGizmoColor()});
}

}  // namespace

void SetColor(const Color& color) { Service().SetGizmoColor(color); }
Color GetColor() { return Service().GetGizmoColor(); }
void SetMatrix(const GizmoMatrix& matrix) { Service().SetGizmoMatrix(matrix); }
GizmoMatrix GetMatrix() { return Service().GetGizmoMatrix(); }

void DrawLine(Vector3 from, Vector3 to) { Line(from, to); }
void DrawRay(Vector3 from, Vector3 direction) { Line(from, from + direction); }
void DrawWireSphere(Vector3 center, float radius) { Sphere(DebugShapeKind::WireSphere, center, radius); }
void DrawSphere(Vector3 center, float radius) { Sphere(DebugShapeKind::Sphere, center, radius); }
void DrawWireCube(Vector3 center, Vector3 size) { Box(DebugShapeKind::WireCube, center, size); }
void DrawCube(Vector3 center, Vector3 size) { Box(DebugShapeKind::Cube, center, size); }

}  // namespace Engine::Gizmos
