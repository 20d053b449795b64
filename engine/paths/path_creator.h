#pragma once
// PathCreator: the authored path of a level object (the course, a rail), and its baked vertex
// path. The Bezier path is in the entity's local space; the vertex path is in world space, as the
// entity was placed when the path was baked.

#include "engine/core/component.h"
#include "engine/paths/bezier_path.h"
#include "engine/paths/vertex_path.h"

namespace Engine {

class PathCreator : public Component {
 public:
  BezierPath bezierPath;
  /// Greatest distance between neighbouring baked vertices (metres, world space); smaller is
  /// more exact and costs memory and baking time in proportion.
  float vertexSpacing = 0.1f;

  /// Bakes the vertex path from `bezierPath`, `vertexSpacing` and the entity's current world
  /// placement (applying the control mode to `bezierPath` first). Call it after changing the path
  /// or moving the entity: the vertex path does not follow the transform by itself. A path that
  /// does not fit the point layout, or a spacing that is not positive, is logged as an error with
  /// the entity and field, and bakes a path of zero length at the entity's position.
  void Bake();
  /// Replaces the Bezier path and bakes it.
  void SetBezierPath(BezierPath path);
  /// The baked path; baked now if Awake has not run yet (another component's Awake may come
  /// first). The reference stays valid for the component's life; a new bake changes it in place.
  const VertexPath& GetVertexPath();

  /// A scene loaded asynchronously: bakes on a worker before the scene wakes (the closest-point
  /// index goes on being built by a job of its own, see VertexPath).
  void PrepareBeforeWake() override;
  /// Bakes with the placement the level data gave the entity, unless that is done already.
  void Awake() override;

 private:
  VertexPath vertexPath_;
  bool baked_ = false;
};

}  // namespace Engine
