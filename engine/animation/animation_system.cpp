#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/animator_machine_table.h"
#include "engine/animation/clip_player.h"

namespace Engine {

AnimationSystem::AnimationSystem(World& world) {
  world.AddHook(FramePhase::Animation, [this, &world] { Step(world.Time().deltaTime); });
}

AnimationSystem::~AnimationSystem() = default;

AnimatorMachineTable& AnimationSystem::TableFor(const AnimatorController& controller) {
  for (const auto& table : tables_)
    if (table->controller == controller.GetId() && table->revision == controller.revision_) return *table;
  return *tables_.emplace_back(std::make_unique<AnimatorMachineTable>(controller));
}

void AnimationSystem::Release(AnimatorMachineTable& table, uint32_t record) {
  table.Release(record);
  if (!stepping_ && table.live == 0) DropEmptyTables();
}

void AnimationSystem::DropEmptyTables() {
  std::erase_if(tables_, [](const auto& table) { return table->live == 0; });
}

void AnimationSystem::Join(Animator& animator) { animators_.push_back(&animator); }
void AnimationSystem::Join(ClipPlayer& player) { players_.push_back(&player); }
void AnimationSystem::Leave(Animator& animator) { Remove(animators_, animator); }
void AnimationSystem::Leave(ClipPlayer& player) { Remove(players_, player); }

template <class T>
void AnimationSystem::Remove(std::vector<T*>& members, T& member) {
  const auto found = std::find(members.begin(), members.end(), &member);
  if (found == members.end()) return;
  // While stepping the slot is only emptied, so that the step's indices stay valid.
  if (stepping_)
    *found = nullptr;
  else
    members.erase(found);
}

void AnimationSystem::Step(float deltaSeconds) {
  stepping_ = true;
  // Clips and states may have changed since the last frame; controllers read them again once.
  AnimatorController::InvalidateResolved();
  // Members that join during the step are appended past `count`; those that leave are nulled.
  Animator::AdvanceAll(animators_, animators_.size(), deltaSeconds);
  for (size_t i = 0, count = players_.size(); i < count; ++i)
    if (ClipPlayer* player = players_[i]) player->Advance(deltaSeconds);
  stepping_ = false;
  std::erase(animators_, nullptr);
  std::erase(players_, nullptr);
  DropEmptyTables();
}

}  // namespace Engine
