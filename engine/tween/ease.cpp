/*
 * Maps normalised time to a fraction of the way with closed formulas. EvaluateEase settles both
 * ends first, then picks the formula by enumerator. An in-out easing plays its in curve at double
 * speed and half height up to 0.5, then its out curve likewise, so the halves meet at 0.5. The
 * code must stay free of outside state, because the header declares EvaluateEase const.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;  // Penner's s: a 10% overshoot
constexpr float kBackInOutOvershoot = 1.70158f * 1.525f;
constexpr float kElasticPeriod = 0.3f;
// Measured in the doubled time of each half, so one swing takes 0.225 of the whole tween.
constexpr float kElasticInOutPeriod = 0.3f * 1.5f;

float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t, float period) {
  // A quarter period of phase puts the sine at -1 when u is 0, so the curve arrives at 1.
  const float s = period / 4;
  const float u = t - 1;
  return -std::exp2(10 * u) * std::sin((u - s) * (2 * kPi) / period);
}

float OutElastic(float t, float period) {
  const float s = period / 4;
  return std::exp2(-10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

// The power easings share one shape: in is t^n, out mirrors it, in-out joins the two halves.
float InPower(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}
float OutPower(float t, int n) { return 1 - InPower(1 - t, n); }
// With n = 2, t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
float InOutPower(float t, int n) { return t < 0.5f ? InPower(2 * t, n) / 2 : 1 - InPower(2 - 2 * t, n) / 2; }

}  // namespace

float EvaluateEase(Ease ease, float t) {
  // The ends are exact for every easing; the closed forms of expo, elastic and sine round near them.
  if (t <= 0) return 0;
  // Clamping also keeps the square roots of the circular easings real: InCirc would take the root
  // of a negative number for t above 1.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return std::exp2(10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InBack:
      // Negative early on: t = 0.5 gives about -0.088, a pull back behind the start.
      return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
      const float s = kBackInOutOvershoot;
      if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      // u runs from -1 up to 0 here, and at -1 the result is 0.5, where the first half ends.
      const float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InElastic:
      return InElastic(t, kElasticPeriod);
    case Ease::OutElastic:
      return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      return t < 0.5f ? InElastic(2 * t, kElasticInOutPeriod) / 2
                      : (OutElastic(2 * t - 1, kElasticInOutPeriod) + 1) / 2;
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that matches no case above.
  return t;
}

}  // namespace Engine
