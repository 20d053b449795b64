#pragma once
// Gizmos: the drawing calls of OnDrawGizmos. Each records a shape with the current colour, placed
// by the current matrix, into the current world's DebugDraw. Shapes are recorded only during a
// gizmo pass (see DebugDraw::SetGizmosEnabled) and last until the next one.

#include "engine/debug/gizmo_matrix.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Engine::Gizmos {

/// The colour of the shapes drawn next; white when each OnDrawGizmos begins.
void SetColor(const Color& color);
Color GetColor();
/// The placement of the shapes drawn next (points and sizes are given in its space); the
/// identity when each OnDrawGizmos begins.
void SetMatrix(const GizmoMatrix& matrix);
GizmoMatrix GetMatrix();

void DrawLine(Vector3 from, Vector3 to);
/// A line from `from` to `from + direction`: the direction's length is the line's.
void DrawRay(Vector3 from, Vector3 direction);
/// Spheres stay round: under a matrix with unequal scales the radius takes the largest one.
void DrawWireSphere(Vector3 center, float radius);
void DrawSphere(Vector3 center, float radius);
/// A box of edge lengths `size` (metres), turned with the matrix's rotation.
void DrawWireCube(Vector3 center, Vector3 size);
void DrawCube(Vector3 center, Vector3 size);

}  // namespace Engine::Gizmos
