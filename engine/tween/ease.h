#pragma once
// The standard easing equations (Robert Penner's forms), as functions of normalised time.

namespace Engine {

/// How a tween covers its way over time. Level data names an easing by its int value, so the
/// order of the list is part of the data format: add new easings at the end only.
enum class Ease {
  Linear = 0,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The fraction of the way covered at normalised time t in [0, 1]: exactly 0 at 0 and 1 at 1
/// for every easing. Back and elastic easings leave [0, 1] in between (overshoot). An Ease
/// value outside the list (bad level data) eases linearly. Depends on its arguments alone, which
/// lets a loop that calls it keep what it has read in registers across the call.
[[gnu::const]] float EvaluateEase(Ease ease, float t);

}  // namespace Engine
