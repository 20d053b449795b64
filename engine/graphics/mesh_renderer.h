#pragma once
// MeshRenderer: draws a shape in one flat colour, lit by the scene's directional light. The shape
// is the `mesh` asset when one is set, else the built-in `primitive`; either is placed and sized
// by the entity's transform (position, rotation, scale).

#include "engine/core/component.h"
#include "engine/core/mesh.h"
#include "engine/core/ref.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/math/color.h"

namespace Engine {

class MeshRenderer : public Component {
 public:
  /// Joins and leaves the renderer's draw list.
  void OnEnable() override;
  void OnDisable() override;

  /// The shape drawn while no mesh is set.
  PrimitiveType primitive = PrimitiveType::Box;
  /// A mesh asset, drawn instead of the primitive. Its geometry is uploaded the first time it is
  /// drawn and kept while the asset lives; a mesh that was set and then destroyed is an authoring
  /// error (nothing is drawn).
  Ref<Mesh> mesh;
  /// Opaque: the alpha is not used.
  Color color = Color::White();
};

}  // namespace Engine
