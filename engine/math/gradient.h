#pragma once

#include <vector>

#include "engine/math/color.h"

namespace Engine {

/// A colour stop; its alpha is ignored (opacity comes from the alpha keys). time is in [0, 1].
struct GradientColorKey {
  Color color;
  float time = 0;
};

/// An opacity stop; time is in [0, 1].
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

enum class GradientMode {
  /// Linear blend between the neighbouring keys.
  Blend,
  /// The value of the first key at or after t, so the gradient changes in steps.
  Fixed,
};

/// A colour ramp over t, with colour and opacity keyed separately.
class Gradient {
 public:
  /// Replaces the keys; each list is sorted by time (keys sharing a time keep their order).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  void SetMode(GradientMode mode) { mode_ = mode; }

  /// Colour at t: rgb from the colour keys (white if there are none), alpha from the alpha keys
  /// (opaque if there are none); each is clamped to its first and last key outside their range.
  Color Evaluate(float t) const;

  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
  GradientMode Mode() const { return mode_; }

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace Engine
