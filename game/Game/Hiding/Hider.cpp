#include "game/Game/Hiding/Hider.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "game/Game/Race/SpeedController.h"

namespace {

// Coefficient at or below which a runner counts as stopped enough to step aside, and above which
// it runs again.
constexpr float kSlideSpeed = 0.25f;
// Share of a slide spent turning towards the target, and again turning back.
constexpr float kTurnShare = 0.1f;

}  // namespace

void Hider::Hide() { shouldHide = true; }

void Hider::GetOut() { shouldHide = false; }

void Hider::Awake() { speedController = GetEntity().GetComponentInParent<SpeedController>(); }

void Hider::Update() {
  const float c = speedController->Coefficient();
  if (shouldHide && c <= kSlideSpeed && !hidden) {
    const Engine::Transform& marker = *hiddenPathProjection;
    hidden = true;
    Slide(marker.GetLocalPosition(), marker.GetPosition());
    IsGoingToHide.Raise();
  }
  if (!shouldHide && c > kSlideSpeed && hidden) {
    hidden = false;
    // A body without a parent (not a runner's body) has nothing to look back at and keeps its
    // orientation.
    const Engine::Transform* root = GetTransform().GetParent();
    Slide(Engine::Vector3::Zero(), root ? root->GetPosition() : GetTransform().GetPosition());
    IsGettingOut.Raise();
  }
}

void Hider::Slide(Engine::Vector3 localPosition, Engine::Vector3 lookAt) {
  Engine::Transform& body = GetTransform();
  Engine::KillTweensOf(body);
  Engine::TweenLocalPosition(body, localPosition, duration).SetEase(easing);
  const float turn = kTurnShare * duration;
  Engine::MakeSequence()
      .Append(Engine::TweenLookAt(body, lookAt, turn))
      .AppendInterval(duration - 2 * turn)
      .Append(Engine::TweenLocalRotation(body, Engine::Quaternion::Identity(), turn));
}

ENGINE_REFLECT(Hider, Engine::Component) {
  type.Field("hiddenPathProjection", &Hider::hiddenPathProjection);
  type.Field("duration", &Hider::duration);
  type.Field("easing", &Hider::easing);
  type.Field("IsGoingToHide", &Hider::IsGoingToHide);
  type.Field("IsGettingOut", &Hider::IsGettingOut);
  type.Field("speedController", &Hider::speedController);
  type.Field("shouldHide", &Hider::shouldHide);
  type.Field("hidden", &Hider::hidden);
  type.Method("Hide", &Hider::Hide);
  type.Method("GetOut", &Hider::GetOut);
}
