#pragma once
// Points and derivatives of one cubic Bezier segment, given its four control points.

#include "engine/math/vector3.h"

namespace Engine::CubicBezier {

/// The point at parameter t (0 at p0, 1 at p3) of the cubic with control points p0..p3. t is not
/// clamped: values outside 0..1 extrapolate the cubic.
Vector3 EvaluateCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
/// The first derivative with respect to t (metres per unit of t); not normalised, and zero where
/// a control point coincides with its anchor at t = 0 or t = 1.
Vector3 EvaluateCurveDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

}  // namespace Engine::CubicBezier
