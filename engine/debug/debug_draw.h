#pragma once
// DebugDraw: the per-world recorder of gizmos and debug lines. Nothing here draws: its pass runs
// once a frame in Stage::DebugRecording (after LateUpdate, the camera rig and the UI; on the
// world's thread, in headless runs too), and the renderer reads Shapes() in Stage::Render, after it.
//
// Lifetimes are counted in passes (one a frame) and game time, never in wall-clock time:
// - gizmos are recorded afresh by each frame's pass (while gizmos are on) and replace the last
//   pass's, so a component that stops being live stops being drawn the next frame;
// - a debug line without a duration is seen by exactly one frame's drawing: that of the first pass
//   after it was recorded (the same frame's when drawn before the pass, the next frame's when drawn
//   later or between frames);
// - a debug line with a duration stays while the frame clock (scaled game time) is below its
//   recording time + duration. With a time scale of 0 it therefore stays until game time moves on,
//   which is what a paused game inspected frame by frame wants.

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/debug/debug_shape.h"
#include "engine/debug/gizmo_matrix.h"
#include "engine/math/color.h"

namespace Engine {

class DebugDraw : public WorldService {
 public:
  /// Registers the pass as the DebugRecording hook of `world`; made by World::GetService.
  explicit DebugDraw(World& world);
  ~DebugDraw() override;
  DebugDraw(const DebugDraw&) = delete;
  DebugDraw& operator=(const DebugDraw&) = delete;

  /// Whether each frame's pass records gizmos (World::DrawGizmos). Off by default: it is the game
  /// window's debug toggle. Once off, the last pass's gizmos go at the next pass.
  void SetGizmosEnabled(bool enabled) { gizmosEnabled_ = enabled; }
  bool GetGizmosEnabled() const { return gizmosEnabled_; }

  /// Every shape recorded and not yet expired, oldest first, in world space.
  const std::vector<DebugShape>& Shapes() const { return shapes_; }

  /// Records a debug line from game code, whether or not gizmos are on. `duration` is in seconds
  /// of game time; 0 (or less) means one frame. See the lifetimes above.
  void AddLine(Vector3 from, Vector3 to, Color color, float duration);
  /// Records a gizmo shape given in world space with its colour. Only a gizmo pass records
  /// gizmos: outside one the shape is dropped, since no pass would ever show or replace it.
  void AddGizmo(const DebugShape& shape);

  /// The drawing state of the Gizmos functions: reset to white and the identity before each
  /// component's OnDrawGizmos, so one component's settings never leak into another's drawing.
  Color GetGizmoColor() const { return gizmoColor_; }
  void SetGizmoColor(const Color& color) { gizmoColor_ = color; }
  const GizmoMatrix& GetGizmoMatrix() const { return gizmoMatrix_; }
  void SetGizmoMatrix(const GizmoMatrix& matrix) { gizmoMatrix_ = matrix; }

 private:
  void RunPass();

  World& world_;
  uint64_t hook_ = 0;
  bool gizmosEnabled_ = false;
  bool inPass_ = false;
  Color gizmoColor_ = Color::White();
  GizmoMatrix gizmoMatrix_;
  std::vector<DebugShape> shapes_;
  // shapes_[0, shown_) were already there for the last pass, so the frame's drawing that followed
  // it saw them; one-frame lines among them are done. Everything after was recorded since.
  size_t shown_ = 0;
};

}  // namespace Engine
