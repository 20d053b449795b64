#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace Tarnwick::UI::Components {

/// A label that mirrors the label above it (a shadow or outline drawn as a second label): every
/// frame it copies the nearest ancestor label's text and font size into its own. Without a label
/// above it, the error is logged once (until one is found) and its own label is left alone.
class Subtext : public Engine::Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  void LookUp();

  Engine::Ref<Engine::Text> textMesh_;
  Engine::Ref<Engine::Text> parentTextMesh_;
  bool reported_ = false;
};

}  // namespace Tarnwick::UI::Components
