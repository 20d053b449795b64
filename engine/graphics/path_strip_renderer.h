#pragma once
// PathStripRenderer: a flat strip of `width` metres centred on a baked path (the road along the
// course), in one colour, lit like meshes. The strip spans the path's normal at each vertex, so on
// a flat path it lies level. It is built once, the first time it is drawn, from the vertex path as
// baked then; a later bake does not change it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/triangle_list.h"
#include "engine/math/color.h"

namespace Engine {

class PathCreator;
class VertexPath;

class PathStripRenderer : public Component {
 public:
  /// Joins and leaves the renderer's draw list.
  void OnEnable() override;
  void OnDisable() override;

  Ref<PathCreator> path;
  /// Metres across, above zero.
  float width = 4;
  /// Opaque: the alpha is not used.
  Color color{0.3f, 0.3f, 0.32f, 1};
};

/// The strip's triangles in world space: two vertices per path vertex, at half the width to its
/// left (along the normal) and to its right.
TriangleList BuildPathStrip(const VertexPath& path, float width);

}  // namespace Engine
