#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"

namespace Engine {

AnimationSystem::AnimationSystem(World& world) {
  world.AddHook(FramePhase::Animation, [this, &world] { Step(world.Time().deltaTime); });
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
  for (size_t i = 0, count = animators_.size(); i < count; ++i)
    if (Animator* animator = animators_[i]) animator->Advance(deltaSeconds);
  for (size_t i = 0, count = players_.size(); i < count; ++i)
    if (ClipPlayer* player = players_[i]) player->Advance(deltaSeconds);
  stepping_ = false;
  std::erase(animators_, nullptr);
  std::erase(players_, nullptr);
}

}  // namespace Engine
