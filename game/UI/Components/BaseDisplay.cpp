/*
 * Formats the value a derived display hands in through the pattern and writes it to the label
 * found in Awake.
 */
#include "game/UI/Components/BaseDisplay.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace Tarnwick::UI::Components {

void BaseDisplay::Awake() { textMesh = GetEntity().GetComponent<Engine::Text>(); }

void BaseDisplay::UpdateValue(std::string_view value) {
  // Built in a local first, so a pattern that throws leaves the label untouched.
  std::string text;
  try {
    text = fmt::vformat(pattern, fmt::make_format_args(value));
  } catch (const fmt::format_error& error) {
    // The flag is not reset, so a second bad pattern on this component is not logged either.
    if (!reportedPattern_) {
      reportedPattern_ = true;
      Engine::Log::Error(GetType().Name() + " on '" + GetEntity().GetName() + "': the field 'pattern' (\"" + pattern +
                             "\") is not a pattern of one value: " + error.what(),
                         GetEntity().GetName());
    }
    return;
  }
  textMesh->SetText(text);
}

ENGINE_REFLECT(Tarnwick::UI::Components::BaseDisplay, Engine::Component) {
  type.Field("pattern", &BaseDisplay::pattern);
  type.Field("textMesh", &BaseDisplay::textMesh);
}

}  // namespace Tarnwick::UI::Components
