#pragma once

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/ui/rect_transform.h"
#include "game/UI/Gauge.h"

namespace Tarnwick::UI {

/// A mark at a fraction of a gauge's length, under the same parent as the gauge's graphic (with
/// its pivot at the centre), that raises OnActivated once, the first time the gauge reaches it.
class ProgressionMarker : public Engine::Component {
 public:
  Engine::Ref<Gauge> gauge;
  /// Fraction of the parent's width where the marker sits and fires (0..1).
  float activationValue = 0.5f;
  /// Added to the computed local position.
  Engine::Vector3 offset;
  /// Raised once: neither a fall of the gauge nor a re-enable lets it fire again.
  Engine::InspectorEvent<> OnActivated;

  /// Takes its rectangle and its parent's.
  void Awake() override;
  /// Moves to `activationValue` along the parent's width (as Awake measured it).
  void OnEnable() override;
  void Update() override;

 private:
  void TakeReferences();

  Engine::Ref<Engine::RectTransform> rectTransform_;
  Engine::Ref<Engine::RectTransform> container_;
  Engine::Rect containerRect_;
  bool isActivated_ = false;
};

}  // namespace Tarnwick::UI
