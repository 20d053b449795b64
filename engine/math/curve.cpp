/*
 * Builds keyframe curves and evaluates them by finding the two keys around a time and blending
 * between them. The constructors sort the keys and AddKey inserts in place, so the binary searches
 * can rely on time order. The factory functions differ only in the keys and tangents they supply.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would make the slope below divide by zero.
  if (t0 == t1) return AnimationCurve{Keyframe{t0, v0}};
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{Keyframe{t0, v0}};
  return AnimationCurve{Keyframe{t0, v0}, Keyframe{t1, v1}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve{Keyframe{t0, v}, Keyframe{t1, v}};
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Written as a negation so that a NaN time also returns the first value instead of reaching the
  // search.
  if (!(time > keys_.front().time)) return keys_.front().value;
  // The first key after time; the segment starts at the key before it.
  const auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, EarlierThan);
  if (right == keys_.end()) return keys_.back().value;
  // The time is past the first key, so a left neighbour exists, and k0.time <= time < k1.time
  // keeps the duration above zero.
  const Keyframe& k0 = *(right - 1);
  const Keyframe& k1 = *right;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float duration = k1.time - k0.time;
  const float s = (time - k0.time) / duration;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite basis on s in [0, 1]; tangents are per unit time, so they scale by the duration.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // With EaseInOut(0, 0, 1, 1) at time 0.25 the tangents are 0 and only h01 counts: -2 * 0.015625
  // + 3 * 0.0625 = 0.15625.
  return h00 * k0.value + h10 * duration * k0.outTangent + h01 * k1.value + h11 * duration * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  // This finds the first key not earlier than the new one, so a key with the same time can only be
  // found here.
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

}  // namespace Engine
