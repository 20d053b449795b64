#include "game/UI/ProgressionMarker.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace Tarnwick::UI {

void ProgressionMarker::Awake() { TakeReferences(); }

void ProgressionMarker::TakeReferences() {
  rectTransform_ = GetEntity().GetComponent<Engine::RectTransform>();
  Engine::Transform* parent = GetTransform().GetParent();
  container_ = parent ? parent->GetEntity().GetComponent<Engine::RectTransform>() : nullptr;
  if (container_) containerRect_ = container_->rect();
}

void ProgressionMarker::OnEnable() {
  if (!rectTransform_ || !container_) TakeReferences();
  // Placed by its rectangle first, so that the layout takes the move below as the marker's own
  // rather than placing a copy that was never laid out back at its anchors.
  rectTransform_->rect();
  const float w = containerRect_.width;
  GetTransform().SetLocalPosition(Engine::Vector3{w * activationValue - w * 0.5f, 0, 0} + offset);
}

void ProgressionMarker::Update() {
  if (isActivated_ || gauge->FillAmount() < activationValue) return;
  isActivated_ = true;
  OnActivated.Raise();
}

ENGINE_REFLECT(Tarnwick::UI::ProgressionMarker, Engine::Component) {
  type.Field("gauge", &ProgressionMarker::gauge);
  type.Field("activationValue", &ProgressionMarker::activationValue);
  type.Field("offset", &ProgressionMarker::offset);
  type.Field("OnActivated", &ProgressionMarker::OnActivated);
}

}  // namespace Tarnwick::UI
