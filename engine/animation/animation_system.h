#pragma once
// AnimationSystem: the per-world service that advances animators and clip players. It is made on
// first use (the first one to become live) and registers one hook in Stage::Animation (after
// navigation, before tweens and LateUpdate; on the world's thread); live animators and clip
// players join it and leave it when they stop being live. Each frame, every animator advances,
// then every clip player (in the order they joined), by the frame's scaled delta time. Animators advance controller by
// controller, each controller's animators in the order of their records in its table (see AnimatorMachineTable), so
// that the step reads each controller's compiled machine once for all of them. Members that join during the step start
// in the next frame; members that leave or are destroyed during it are not advanced after that.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace Engine {

class Animator;
class AnimatorController;
class ClipPlayer;
struct AnimatorMachineTable;

class AnimationSystem final : public WorldService {
 public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem() override;

  void Join(Animator& animator);
  void Leave(Animator& animator);
  void Join(ClipPlayer& player);
  void Leave(ClipPlayer& player);

  /// Advances every member by `deltaSeconds` of scaled time; the world's animation hook calls it
  /// with the frame's delta time. Members may leave, join or be destroyed during the step, and
  /// controllers may be rebuilt or destroyed by the game code it calls.
  void Step(float deltaSeconds);

  /// Gives `animator`, which holds no record, a record of the table of the current build of
  /// `controller` (made on first use). The system owns the tables, so an animator's parameters
  /// and states outlive its time out of the step (while disabled) and go when it is destroyed or
  /// binds another build.
  void Bind(Animator& animator, const AnimatorController& controller);
  /// Gives back `animator`'s record; a table left without records is dropped outside the step.
  void Release(Animator& animator);

 private:
  /// Makes `animator`, live and holding a record, step with it: now, or after the step when one
  /// is running.
  void Start(Animator& animator);
  void StepTable(AnimatorMachineTable& table, float deltaSeconds);
  void DropEmptyTables();

  std::vector<std::unique_ptr<AnimatorMachineTable>> tables_;
  std::vector<Animator*> unbound_;  // live animators without a record: no controller (yet)
  std::vector<Animator*> waiting_;  // unbound_ while the step binds them
  std::vector<Animator*> pending_;  // live animators bound during the step; they step from the next
  std::vector<ClipPlayer*> players_;
  bool stepping_ = false;
};

}  // namespace Engine
