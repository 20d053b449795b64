/*
 * Copies text and font size each frame from the nearest label above this one. OnEnable finds both
 * labels, and Update searches again only while one is missing.
 */
#include "game/UI/Components/Subtext.h"

#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace Tarnwick::UI::Components {

void Subtext::LookUp() {
  textMesh_ = GetEntity().GetComponent<Engine::Text>();
  parentTextMesh_ = nullptr;
  // Starts at the parent, so the component's own label is never taken as its source.
  for (Engine::Transform* at = GetTransform().GetParent(); at; at = at->GetParent()) {
    if (auto* label = at->GetEntity().GetComponent<Engine::Text>()) {
      parentTextMesh_ = label;
      break;
    }
  }
}

void Subtext::OnEnable() { LookUp(); }

void Subtext::Update() {
  if (!textMesh_ || !parentTextMesh_) LookUp();
  if (!textMesh_ || !parentTextMesh_) {
    if (reported_) return;
    // Set before the throw, so later frames return quietly; finding both labels arms the report
    // again.
    reported_ = true;
    throw Engine::AuthoringError(!textMesh_ ? "a Subtext needs a Text on its own entity"
                                            : "a Subtext needs a Text on an entity above it to copy");
  }
  reported_ = false;
  textMesh_->SetText(parentTextMesh_->GetText());
  textMesh_->fontSize = parentTextMesh_->fontSize;
}

ENGINE_REFLECT(Tarnwick::UI::Components::Subtext, Engine::Component) {}

}  // namespace Tarnwick::UI::Components
