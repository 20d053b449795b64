#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

/// A point on an AnimationCurve. Tangents are slopes in value units per time unit; an infinite
/// tangent on either side of a segment makes it a step that holds the left key's value.
struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

/// A scalar function of time through keyframes, cubic Hermite between neighbouring keys and
/// constant beyond the first and last key.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are sorted by time (keys sharing a time keep their given order).
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// An S-curve from (t0, v0) to (t1, v1) with flat ends; a single key when t0 == t1.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// The value v from t0 to t1 (and beyond, as every curve is).
  static AnimationCurve Constant(float t0, float t1, float v);

  /// The curve's value at time: 0 with no keys, the first key's value at or before the first
  /// key, the last key's value at or after the last key, the key's own value at a key's time.
  float Evaluate(float time) const;
  /// Inserts key in time order and returns its index, or -1 (and changes nothing) when a key
  /// already has that time.
  int AddKey(Keyframe key);

  /// Keys sorted by time.
  const std::vector<Keyframe>& Keys() const { return keys_; }
  /// Number of keys.
  int Length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
