#include "engine/animation/animation_system.h"

#include <algorithm>
#include <cassert>

#include "engine/animation/animator.h"
#include "engine/animation/animator_machine_table.h"
#include "engine/animation/clip_player.h"

namespace Engine {

AnimationSystem::AnimationSystem(World& world) {
  world.AddHook(Stage::Animation, [this, &world] { Step(world.Time().deltaTime); });
}

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Bind(Animator& animator, const AnimatorController& controller) {
  assert(!animator.table_);
  AnimatorMachineTable* table = nullptr;
  for (const auto& t : tables_)
    if (t->build == controller.build_) table = t.get();
  if (!table) table = tables_.emplace_back(std::make_unique<AnimatorMachineTable>(controller)).get();
  animator.table_ = table;
  animator.record_ = table->Acquire(controller);
  animator.slots_ = table->Slots();
  animator.slotMask_ = table->SlotMask();
  animator.buildKey_ = Animator::BuildKey(table->build);
  animator.values_ = table->Values(animator.record_);
  animator.integers_ = table->Integers(animator.record_);
  animator.layers_ = table->Layers(animator.record_);
  animator.extras_ = table->Extras(animator.record_);
  if (animator.joined_) {
    std::erase(unbound_, &animator);
    Start(animator);
  }
}

void AnimationSystem::Release(Animator& animator) {
  AnimatorMachineTable& table = *std::exchange(animator.table_, nullptr);
  animator.slots_ = AnimatorMachineTable::kNoSlots;
  animator.slotMask_ = 0;
  animator.buildKey_ = 0;
  animator.values_ = nullptr;
  animator.integers_ = nullptr;
  animator.layers_ = nullptr;
  animator.extras_ = nullptr;
  table.Release(animator.record_);
  if (animator.joined_) {
    std::erase(pending_, &animator);
    unbound_.push_back(&animator);
  }
  if (!stepping_ && table.live == 0) DropEmptyTables();
}

void AnimationSystem::DropEmptyTables() {
  std::erase_if(tables_, [](const auto& table) { return table->live == 0; });
}

void AnimationSystem::Start(Animator& animator) {
  if (stepping_)
    pending_.push_back(&animator);
  else
    animator.table_->SetStepper(animator.record_, &animator);
}

void AnimationSystem::Join(Animator& animator) {
  if (animator.joined_) return;
  animator.joined_ = true;
  if (animator.table_)
    Start(animator);
  else
    unbound_.push_back(&animator);
}

void AnimationSystem::Leave(Animator& animator) {
  if (!animator.joined_) return;
  animator.joined_ = false;
  if (animator.table_) {
    animator.table_->SetStepper(animator.record_, nullptr);
    std::erase(pending_, &animator);
  } else {
    std::erase(unbound_, &animator);
  }
}

void AnimationSystem::Join(ClipPlayer& player) { players_.push_back(&player); }

void AnimationSystem::Leave(ClipPlayer& player) {
  const auto found = std::find(players_.begin(), players_.end(), &player);
  if (found == players_.end()) return;
  // While stepping the slot is only emptied, so that the step's indices stay valid.
  if (stepping_)
    *found = nullptr;
  else
    players_.erase(found);
}

void AnimationSystem::Step(float deltaSeconds) {
  // Animators given a controller since the last frame bind first, in the order they joined, so
  // that they step in this one; those still without one wait again.
  waiting_.swap(unbound_);
  for (Animator* animator : waiting_)
    if (!animator->Sync()) unbound_.push_back(animator);
  waiting_.clear();
  stepping_ = true;
  // Clips and states may have changed since the last frame; tables read them again once.
  AnimatorMachineTable::Invalidate();
  // Tables made during the step are not walked: their animators bound during it, and either step
  // from the next frame or took this frame's step as they bound anew in the walk.
  for (size_t t = 0, count = tables_.size(); t < count; ++t) Animator::AdvanceRecords(*tables_[t], deltaSeconds);
  for (size_t i = 0, count = players_.size(); i < count; ++i)
    if (ClipPlayer* player = players_[i]) player->Advance(deltaSeconds);
  stepping_ = false;
  // Marked, since one given another controller during the step had no stepper to mark then.
  for (Animator* animator : pending_)
    animator->table_->SetStepper(animator->record_, animator, AnimatorMachineTable::kMoved);
  pending_.clear();
  std::erase(players_, nullptr);
  DropEmptyTables();
}

}  // namespace Engine
