#include "engine/math/gradient.h"

#include <algorithm>
#include <utility>

#include "engine/math/mathf.h"

namespace Engine {
namespace {

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The keys around t and how far t lies between them: (i, i, 0) outside the keys' range or in
// fixed mode, where only one key counts. keys must not be empty.
struct Span {
  size_t left, right;
  float fraction;
};

template <typename Key>
Span FindSpan(const std::vector<Key>& keys, float t, GradientMode mode) {
  const auto right =
      std::lower_bound(keys.begin(), keys.end(), t, [](const Key& key, float time) { return key.time < time; });
  if (right == keys.end()) return {keys.size() - 1, keys.size() - 1, 0};
  const size_t r = static_cast<size_t>(right - keys.begin());
  if (r == 0 || mode == GradientMode::Fixed) return {r, r, 0};
  const Key& k0 = keys[r - 1];
  const Key& k1 = keys[r];
  return {r - 1, r, Mathf::InverseLerp(k0.time, k1.time, t)};
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  SortByTime(colorKeys_);
  SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
  Color result = Color::White();
  if (!colorKeys_.empty()) {
    const Span span = FindSpan(colorKeys_, t, mode_);
    result = Color::Lerp(colorKeys_[span.left].color, colorKeys_[span.right].color, span.fraction);
  }
  result.a = 1;
  if (!alphaKeys_.empty()) {
    const Span span = FindSpan(alphaKeys_, t, mode_);
    result.a = Mathf::Lerp(alphaKeys_[span.left].alpha, alphaKeys_[span.right].alpha, span.fraction);
  }
  return result;
}

}  // namespace Engine
