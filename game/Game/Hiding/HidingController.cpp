/*
 * Tracks two conditions, the wish to hide and being inside a wall zone, and raises OnHide when the
 * second of them comes true. Hide and GetOut change the wish, while SetBehindWall counts zones and
 * ends the wish when the last one is left. Update separately turns the body's distance from its
 * lane into the weight of the hiding pose; it reads the zone flag but not the wish.
 */
#include "game/Game/Hiding/HidingController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace {

// Layer 0 is the base pose; the hiding pose is authored on the layer above it.
constexpr int kHidingPoseLayer = 1;

}  // namespace

void HidingController::Hide() {
  if (isHiding) return;
  isHiding = true;
  if (isBehindWall) OnHide.Raise();
}

void HidingController::GetOut() {
  if (!isHiding) return;
  // Cleared before the event, so a listener that calls GetOut again returns at once.
  isHiding = false;
  OnGetOut.Raise();
}

void HidingController::SetBehindWall(bool value) {
  // Two overlapping zones take the count through 1, 2, 1, 0, and the flag changes only at the
  // first and last step. A leave at 0 makes n -1, which is stored as 0.
  const int n = wallCount + (value ? 1 : -1);
  wallCount = std::max(n, 0);
  const bool behind = n > 0;
  if (behind == isBehindWall) return;
  isBehindWall = behind;
  if (behind && isHiding) OnHide.Raise();
  // Read again: a listener of OnHide may have sent the runner out of the zone in the meantime.
  if (!isBehindWall) GetOut();
}

void HidingController::Start() { animator = GetEntity().GetComponentInChildren<Engine::Animator>(); }

void HidingController::Update() {
  if (dstBetweenProjections < 0 || std::isnan(dstBetweenProjections))
    dstBetweenProjections =
        Engine::Vector3::Distance(mainPathProjection->GetPosition(), hiddenPathProjection->GetPosition());
  Engine::Animator& body = *animator;
  // A body 1 unit off its lane, with the markers 2 apart, reads the curve at 0.5.
  const float x = isBehindWall
                      ? Engine::Vector3::Distance(body.GetTransform().GetPosition(), mainPathProjection->GetPosition())
                      : 0;
  body.SetLayerWeight(kHidingPoseLayer, hidingBlendingCurve.Evaluate(x / dstBetweenProjections));
}

ENGINE_REFLECT(HidingController, Engine::Component) {
  type.Field("mainPathProjection", &HidingController::mainPathProjection);
  type.Field("hiddenPathProjection", &HidingController::hiddenPathProjection);
  type.Field("hidingBlendingCurve", &HidingController::hidingBlendingCurve);
  type.Field("OnHide", &HidingController::OnHide);
  type.Field("OnGetOut", &HidingController::OnGetOut);
  type.Field("animator", &HidingController::animator);
  type.Field("dstBetweenProjections", &HidingController::dstBetweenProjections);
  type.Field("wallCount", &HidingController::wallCount);
  type.Field("isBehindWall", &HidingController::isBehindWall);
  type.Field("isHiding", &HidingController::isHiding);
  type.Method("Hide", &HidingController::Hide);
  type.Method("GetOut", &HidingController::GetOut);
  type.Method("SetBehindWall", &HidingController::SetBehindWall);
}
