#include "engine/paths/path_creator.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {
/// Spacing used when the authored one is unusable; the field's default.
constexpr float kFallbackSpacing = 0.1f;
}  // namespace

void PathCreator::PrepareBeforeWake() { Bake(); }

void PathCreator::Awake() {
  if (!baked_) Bake();
}

void PathCreator::Bake() {
  const std::string& name = GetEntity().GetName();
  const std::string where = "PathCreator on '" + name + "': ";
  float spacing = vertexSpacing;
  // The negated comparison also catches NaN, for which every ordered comparison is false; infinity
  // passes it and needs the second test.
  if (!(spacing > 0) || !std::isfinite(spacing)) {
    Log::Error(where + "the field 'vertexSpacing' must be a positive number of metres; it is " +
                   std::to_string(vertexSpacing) + ", baked with " + std::to_string(kFallbackSpacing),
               name);
    spacing = kFallbackSpacing;
  }
  const Transform& transform = GetTransform();
  BezierPath world;
  if (const Status valid = bezierPath.Validate(); !valid.has_value()) {
    Log::Error(where + "the field 'bezierPath.points': " + valid.error().message + "; baked as a point", name);
    // Four equal points form one segment of zero length, which bakes to two vertices at the
    // entity's position.
    world.points.assign(4, transform.GetPosition());
  } else {
    // This changes the component's own field, not just the world-space copy made below.
    bezierPath.ApplyControlMode();
    // Affine maps carry Bezier curves to Bezier curves, so moving the control points into world
    // space moves the whole curve exactly.
    world = bezierPath;
    for (Vector3& p : world.points) p = transform.TransformPoint(p);
  }
  vertexPath_ = VertexPath(world, spacing);
  baked_ = true;
}

void PathCreator::SetBezierPath(BezierPath path) {
  bezierPath = std::move(path);
  Bake();
}

const VertexPath& PathCreator::GetVertexPath() {
  if (!baked_) Bake();
  return vertexPath_;
}

}  // namespace Engine

ENGINE_REFLECT(Engine::PathCreator, Engine::Component) {
  type.Field("bezierPath", &Engine::PathCreator::bezierPath);
  type.Field("vertexSpacing", &Engine::PathCreator::vertexSpacing);
  type.Method("Bake", &Engine::PathCreator::Bake);
}
