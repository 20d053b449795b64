/*
 * Evaluates a cubic in Bernstein form, and its derivative from differences of control points, so a
 * straight segment with evenly spaced points has a constant derivative.
 */
#include "engine/paths/cubic_bezier.h"

namespace Engine::CubicBezier {

Vector3 EvaluateCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vector3 EvaluateCurveDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float u = 1 - t;
  return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

}  // namespace Engine::CubicBezier
