#pragma once
// AnimationSystem: the per-world service that advances animators and clip players. It is made on
// first use (the first one to become live) and registers one hook in FramePhase::Animation; live
// animators and clip players join it and leave it when they stop being live. Each frame, every
// animator advances (in the order they joined), then every clip player, by the frame's scaled
// delta time. Members that join during the step start in the next frame.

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
  /// with the frame's delta time. Members may leave, join or be destroyed during the step.
  void Step(float deltaSeconds);

  /// The runtime table of the current build of `controller`, made on first use. The system owns
  /// the tables, so an animator's parameters and states outlive its time out of the step (while
  /// disabled) and go when it is destroyed or binds another controller.
  AnimatorMachineTable& TableFor(const AnimatorController& controller);
  /// Gives back `record` of `table`; a table left without records is dropped outside the step.
  void Release(AnimatorMachineTable& table, uint32_t record);

 private:
  template <class T>
  void Remove(std::vector<T*>& members, T& member);

  void DropEmptyTables();

  std::vector<std::unique_ptr<AnimatorMachineTable>> tables_;
  std::vector<Animator*> animators_;
  std::vector<ClipPlayer*> players_;
  bool stepping_ = false;
};

}  // namespace Engine
