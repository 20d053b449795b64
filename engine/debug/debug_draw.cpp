#include "engine/debug/debug_draw.h"

namespace Engine {

DebugDraw::DebugDraw(World& world) : world_(world) {
  hook_ = world_.AddHook(Stage::DebugRecording, [this] { RunPass(); });
}

DebugDraw::~DebugDraw() { world_.RemoveHook(hook_); }

void DebugDraw::AddLine(Vector3 from, Vector3 to, Color color, float duration) {
  DebugShape line{.kind = DebugShapeKind::Line, .from = from, .to = to, .color = color};
  if (duration > 0) {
    line.lifetime = DebugLifetime::Timed;
    line.expiresAt = world_.Time().time + duration;
  } else {
    line.lifetime = DebugLifetime::OneFrame;
  }
  shapes_.push_back(line);
}

void DebugDraw::AddGizmo(const DebugShape& shape) {
  if (!inPass_) return;
  shapes_.push_back(shape);
  shapes_.back().lifetime = DebugLifetime::Gizmo;
}

void DebugDraw::RunPass() {
  // During fixed steps Time() answers the fixed clock, but this stage runs outside them, so this
  // is the frame clock that AddLine counted from.
  const double now = world_.Time().time;
  size_t kept = 0;
  for (size_t i = 0; i < shapes_.size(); ++i) {
    const DebugShape& shape = shapes_[i];
    const bool done = shape.lifetime == DebugLifetime::Gizmo ||
                      (shape.lifetime == DebugLifetime::OneFrame && i < shown_) ||
                      (shape.lifetime == DebugLifetime::Timed && now >= shape.expiresAt);
    if (!done) shapes_[kept++] = shape;
  }
  shapes_.resize(kept);

  if (gizmosEnabled_) {
    inPass_ = true;
    world_.DrawGizmos([this] {
      gizmoColor_ = Color::White();
      gizmoMatrix_ = GizmoMatrix::Identity();
    });
    inPass_ = false;
  }
  // Lines drawn from OnDrawGizmos belong to this pass too.
  shown_ = shapes_.size();
}

}  // namespace Engine
