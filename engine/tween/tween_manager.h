#pragma once
// TweenManager: the world's tweens. It owns every tween and sequence, advances them once per frame
// in Stage::Tweens (after animation, before LateUpdate; on the world's thread), and hands callers
// Tween handles. A tween captures its start value when it is made (or, inside a sequence, when the
// sequence reaches it), and each frame computes its value from the absolute time elapsed on its
// clock since it started, so that no error builds up over frames and the last frame lands exactly
// on the end value.
//
// A tween names a target object: the transform it moves, or for float tweens any engine object the
// caller names (the component that owns the float, or the getter and setter). A target destroyed
// while its tweens run kills them silently, checked every frame before anything is written through
// it; KillTweensOf stops them on request.
//
// Storage is pooled and stable: records are reused once their tweens end, and the per-frame walk
// allocates nothing, so the steady state of a game costs no allocation however many tweens run.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace Engine {

class Object;
class Transform;

class TweenManager final : public WorldService {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;

  // Tweens of a transform over `seconds` (0 or less lands at the first advance). Each starts at once.
  /// To a world position.
  Tween TweenPosition(Transform& target, Vector3 position, float seconds);
  /// To a position relative to the parent.
  Tween TweenLocalPosition(Transform& target, Vector3 localPosition, float seconds);
  /// To a world rotation, along the shorter arc.
  Tween TweenRotation(Transform& target, Quaternion rotation, float seconds);
  /// To a rotation relative to the parent, along the shorter arc.
  Tween TweenLocalRotation(Transform& target, Quaternion localRotation, float seconds);
  /// Adds Euler angles in degrees (z, then x, then y, about the world axes) to the rotation at the
  /// start, turning through the angles as given: 360 about y is a full turn, 180 a half turn.
  Tween TweenRotateBy(Transform& target, Vector3 eulerDegrees, float seconds);
  /// Turns the forward axis towards `worldPoint`, with the up axis towards `up`; the end rotation
  /// is taken from the transform's position when the tween starts. A point at that position keeps
  /// the rotation.
  Tween TweenLookAt(Transform& target, Vector3 worldPoint, float seconds, Vector3 up = Vector3::Up());
  /// A float field of `owner` (a gauge's fill, an alpha), written in place every frame. The owner
  /// is what KillTweensOf names, and its destruction ends the tween before the field is written
  /// again, so `value` must live as long as `owner` does.
  Tween TweenFloat(float& value, float end, float seconds, Object& owner);
  /// Any float: reads the start with `getter`, writes every value with `setter`, for values that
  /// need code run when they change. `target`, when given, is what KillTweensOf names and what
  /// stops the tween when destroyed.
  Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds,
                   Object* target = nullptr);
  /// An empty sequence, started at once; fill it in the same frame.
  Sequence MakeSequence();

  /// Stops every tween whose target is `target` where it stands, and every sequence holding one,
  /// without completing them (no completion callbacks).
  void KillTweensOf(const Object& target);
  /// Number of tweens and sequences running (tweens inside sequences not counted).
  size_t RunningCount() const;

  /// Advances every tween to the world's clocks. The manager calls it in Stage::Tweens; tests
  /// and benchmarks call it to advance tweens without the rest of a frame.
  void Advance();

  // Used by Tween and Sequence handles; a handle that names no running tween is ignored.
  bool IsAlive(Tween tween) const;
  void Kill(Tween tween);
  void Complete(Tween tween);
  void SetEase(Tween tween, Ease ease);
  void SetEase(Tween tween, AnimationCurve curve);
  void SetUnscaled(Tween tween, bool unscaled);
  void SetOnComplete(Tween tween, std::function<void()> callback);
  void Append(Sequence sequence, Tween tween, bool join);
  void AppendInterval(Sequence sequence, float seconds);

 private:
  struct Record;
  struct Detail;
  enum class Kind : uint8_t;

  Record* Find(Tween tween) const;
  Record& At(uint32_t slot) const;
  Detail& DetailAt(uint32_t slot) const;
  Tween Make(Kind kind, const Object* target, float seconds);
  /// What a transform tween is given; each kind reads the ends it needs (a look-at its point in
  /// `to` and its up axis in `from`).
  struct Ends {
    Vector3 to, from;
    Quaternion rotationTo;
  };
  Tween MakeTransformTween(Kind kind, Transform& target, float seconds, const Ends& ends);
  /// Advances running_[i] onwards while they are in-place float tweens between their ends; returns
  /// the index of the first that is not (or `count`).
  size_t AdvanceInPlace(size_t i, size_t count, double scaledNow, double unscaledNow);
  void AdvanceRecord(uint32_t slot, double elapsed);
  void Capture(uint32_t slot);
  static void Apply(const Record& record, const Detail& detail, Transform* transform, float fraction, bool atEnd);
  void Finish(uint32_t slot);
  void CompleteRecord(uint32_t slot);
  void KillRecord(uint32_t slot);
  void Release();
  bool Holds(uint32_t slot, ObjectId target) const;
  /// Whether the tween at `slot` is alive and runs on its own, not inside a sequence.
  bool Runs(uint32_t slot) const;

  World& world_;
  uint64_t hook_ = 0;
  // Records live in fixed-size chunks, so their addresses stay put while callbacks made during
  // Advance add tweens; a slot is a record's index across the chunks.
  std::vector<std::unique_ptr<Record[]>> chunks_;
  std::vector<std::unique_ptr<Detail[]>> details_;  // the rest of each tween, by slot
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> ended_;    // slots of tweens that ended, returned to freeSlots_ after the walk
  std::vector<uint32_t> running_;  // slots of the tweens that run on their own, in creation order
  uint32_t slotCount_ = 0;
  bool compact_ = false;  // running_ lists tweens that ended or joined a sequence
};

// Free helpers on the current world's manager, for game code.
Tween TweenPosition(Transform& target, Vector3 position, float seconds);
Tween TweenLocalPosition(Transform& target, Vector3 localPosition, float seconds);
Tween TweenRotation(Transform& target, Quaternion rotation, float seconds);
Tween TweenLocalRotation(Transform& target, Quaternion localRotation, float seconds);
Tween TweenRotateBy(Transform& target, Vector3 eulerDegrees, float seconds);
Tween TweenLookAt(Transform& target, Vector3 worldPoint, float seconds, Vector3 up = Vector3::Up());
Tween TweenFloat(float& value, float end, float seconds, Object& owner);
Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds,
                 Object* target = nullptr);
Sequence MakeSequence();
void KillTweensOf(const Object& target);

}  // namespace Engine
