#pragma once
// AnimationClip: a data asset of curves over time that drive fields of components, and events that
// call methods at given times, e.g. data/anim/cover.asset.json:
//   {"type": "AnimationClip", "fields": {"length": 0.5, "loop": false,
//     "curves": [{"path": "Squares", "type": "SquareTransition", "field": "transitionPercent",
//                 "curve": {"keys": [[0, 0], [0.5, 1]]}}],
//     "colorCurves": [{"path": "", "type": "Lamp", "field": "tint", "a": {"keys": [[0, 1], [0.5, 0]]}}],
//     "events": [{"time": 0.5, "method": "Dispatch"}]}}
// A binding's path is a slash-separated path of entity names below the entity that plays the clip
// (empty for that entity itself); its type is a reflected component type and its field a float,
// bool or colour field of it, or for a curve one axis of a Vector2 or Vector3 field
// ("anchoredPosition.x", "Transform" "localScale.y"). A bool is true where its curve is at 0.5 or
// above.

#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/math/curve.h"

namespace Engine {

/// A float or bool field, or one axis of a vector field, driven by one curve.
struct AnimationClipCurve {
  static constexpr bool kReflectedRecord = true;
  std::string path;
  std::string type;
  std::string field;
  AnimationCurve curve;
};

/// A colour field driven by a curve per channel; a channel whose curve has no keys is left as it is.
struct AnimationClipColorCurve {
  static constexpr bool kReflectedRecord = true;
  std::string path;
  std::string type;
  std::string field;
  AnimationCurve r, g, b, a;
};

/// A call, at `time` seconds into the clip, of the reflected method `method` on every component of
/// the playing entity that has one. A method with one int, float or string parameter receives the
/// matching parameter below; other signatures are skipped with a warning.
struct AnimationEvent {
  static constexpr bool kReflectedRecord = true;
  float time = 0;
  std::string method;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

class AnimationClip : public Asset {
 public:
  /// Seconds; the clip's curves are sampled in [0, length].
  float length = 1;
  /// Whether a state machine state playing the clip wraps around at its end (else it holds the
  /// last pose). The clip player has its own flag.
  bool loop = false;
  std::vector<AnimationClipCurve> curves;
  std::vector<AnimationClipColorCurve> colorCurves;
  /// Kept sorted by time.
  std::vector<AnimationEvent> events;

  float Length() const { return length; }

  /// Sorts the events by time; reports (logged) a negative length and events outside the clip.
  void OnEnable() override;
};

}  // namespace Engine
