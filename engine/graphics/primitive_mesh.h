#pragma once
// The built-in shapes a MeshRenderer can draw, centred on the entity and sized by its scale:
// Box: 1 m cube. Sphere: 1 m across. Capsule and Cylinder: 1 m across, 2 m tall along y (the
// capsule's caps included). Plane: 1 m square in the xz plane, facing up. Quad: 1 m square in the
// xy plane, facing -z (towards a camera looking along +z).

#include "engine/graphics/triangle_list.h"

namespace Engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

/// The shape's triangles (the same list every call; callers cache it).
TriangleList BuildPrimitive(PrimitiveType type);

}  // namespace Engine
