#pragma once

// Conversions for the .cpp files that hand vectors and rotations to glm (and through it to GL or
// physics). Public headers never include this, so glm stays out of most translation units.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

// Both sides use the same component meaning and the same quaternion product, so these are
// plain copies; only glm's (w, x, y, z) constructor order differs.
inline glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
inline Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace Engine
