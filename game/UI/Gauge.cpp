/*
 * Turns one progress number into a fill amount or length, a gradient colour and a stepped sprite.
 * Initialisation runs once, from Awake or from an earlier OnProgress; it finds the fill rectangle
 * and its parent, copies the parent's size and shows 0. OnProgress stores the progress before
 * applying the enabled outputs, so that Update can replay it when the full length changes.
 */
#include "game/UI/Gauge.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace Tarnwick::UI {

namespace {

Engine::RectTransform::Axis AxisOf(Dimension dimension) {
  return dimension == Dimension::Height ? Engine::RectTransform::Axis::Vertical
                                        : Engine::RectTransform::Axis::Horizontal;
}

}  // namespace

void Gauge::Awake() {
  if (!initialized_) Initialize();
}

void Gauge::Initialize() {
  // Marked first: a gauge whose initialisation fails is not tried again at every OnProgress.
  initialized_ = true;
  if (!graphicToFillUpdate) graphicToFillUpdate = GetEntity().GetComponent<Engine::Image>();
  const std::string where = "Gauge on '" + GetEntity().GetName() + "'";
  if (!graphicToFillUpdate) {
    Engine::Log::Error(where + ": the field 'graphicToFillUpdate' is empty and the entity has no Image",
                       GetEntity().GetName());
    return;
  }
  Engine::Entity& fill = graphicToFillUpdate->GetEntity();
  rectTransform_ = fill.GetComponent<Engine::RectTransform>();
  // Only the direct parent of the fill graphic can be the container; the search goes no higher.
  Engine::Transform* parent = fill.GetTransform().GetParent();
  gaugeContainer_ = parent ? parent->GetEntity().GetComponent<Engine::RectTransform>() : nullptr;
  if (!rectTransform_ || !gaugeContainer_) {
    Engine::Log::Error(where + ": the fill graphic '" + fill.GetName() + "' (field 'graphicToFillUpdate') needs a " +
                           "RectTransform under a parent RectTransform",
                       GetEntity().GetName());
    return;
  }
  gaugeContainerRect_ = gaugeContainer_->rect();
  // Must be set before OnProgress below, which otherwise returns without showing anything. If an
  // outer OnProgress started the initialisation, it goes on to replace this 0 with its own
  // progress.
  ready_ = true;
  ComputeMaxSize();
  OnProgress(0.0f);
}

void Gauge::ComputeMaxSize() {
  if (!updateFill || type != GaugeType::Resize) return;
  // Both axes are stretched to the container first; later updates change only the chosen one, so
  // the other stays full.
  rectTransform_->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, gaugeContainerRect_.width);
  rectTransform_->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, gaugeContainerRect_.height);
  maxSize_ = dimension == Dimension::Height ? gaugeContainerRect_.height : gaugeContainerRect_.width;
}

void Gauge::OnProgress(float progress) {
  if (!initialized_) Initialize();
  // Stored before the ready check, so FillAmount reports the last progress even for a gauge that
  // could not initialise.
  fillAmount_ = progress;
  if (!ready_) return;
  if (updateFill) {
    if (type == GaugeType::Resize) {
      // fmax/fmin rather than clamp: a NaN progress gives an empty gauge, not a NaN size.
      const float length = std::fmin(std::fmax(maxSize_ * progress, 0.0f), maxSize_);
      // With a full length of 200, progress 0.25 gives 50, and 1.5 gives 300, cut to 200.
      rectTransform_->SetSizeWithCurrentAnchors(AxisOf(dimension), length);
    } else {
      graphicToFillUpdate->SetFillAmount(progress);
    }
  }
  if (updateColor) graphicToColorUpdate->color = gaugeColor.Evaluate(progress);
  if (updateSprite && !sprites.empty()) ShowSprite(progress);
}

// 3 of 4 gives 0.75, where integer division would give 0. A maxValue of 0 yields NaN for 0 and
// infinity for a positive value, which a Resize gauge shows as empty and full.
void Gauge::OnProgress(int currentValue, int maxValue) {
  OnProgress(static_cast<float>(currentValue) / static_cast<float>(maxValue));
}

void Gauge::ShowSprite(float progress) {
  // With five sprites, 0.5 gives index 2 and 0.99 gives 3; the last sprite needs a progress of 1.
  // Values a little above 1 still give index 4, and 1.25 is the first to fall outside.
  const float step = std::floor(static_cast<float>(sprites.size() - 1) * progress);
  // Compared as floats: an infinite or NaN step must never become an index.
  if (!(step >= 0 && step < static_cast<float>(sprites.size()))) {
    Engine::Log::Error("Gauge on '" + GetEntity().GetName() + "': progress " + std::to_string(progress) +
                           " falls outside the " + std::to_string(sprites.size()) + " entries of 'sprites'",
                       GetEntity().GetName());
    return;
  }
  graphicToSpriteUpdate->sprite = sprites[static_cast<size_t>(step)];
}

void Gauge::Update() {
  // The container's rectangle as initialisation copied it: a Fill gauge (no length yet) shows its
  // progress once more on its first frame, and after that this is one comparison.
  const float size = dimension == Dimension::Height ? gaugeContainerRect_.height : gaugeContainerRect_.width;
  // Exact comparison works here because maxSize_ is a plain copy of one of these sizes, with no
  // arithmetic in between.
  if (size == maxSize_) return;
  maxSize_ = size;
  // Goes through the full path, so the colour and the sprite are applied again along with the
  // fill.
  OnProgress(fillAmount_);
}

ENGINE_REFLECT(Tarnwick::UI::Gauge, Engine::Component) {
  type.Field("updateFill", &Gauge::updateFill);
  type.Field("graphicToFillUpdate", &Gauge::graphicToFillUpdate);
  type.Field("type", &Gauge::type);
  type.Field("dimension", &Gauge::dimension);
  type.Field("updateColor", &Gauge::updateColor);
  type.Field("graphicToColorUpdate", &Gauge::graphicToColorUpdate);
  type.Field("gaugeColor", &Gauge::gaugeColor);
  type.Field("updateSprite", &Gauge::updateSprite);
  type.Field("graphicToSpriteUpdate", &Gauge::graphicToSpriteUpdate);
  type.Field("sprites", &Gauge::sprites);
  // The cast picks the float overload, since the bare name would be ambiguous.
  type.Method("OnProgress", static_cast<void (Gauge::*)(float)>(&Gauge::OnProgress));
}

}  // namespace Tarnwick::UI
