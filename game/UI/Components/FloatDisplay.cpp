/*
 * Turns a referenced float into text each frame, with the player's decimal separator, and passes
 * it to the base display.
 */
#include "game/UI/Components/FloatDisplay.h"

#include <fmt/format.h>

#include "engine/base/application.h"
#include "engine/core/reflect.h"

namespace Tarnwick::UI::Components {

std::string GeneralFloatText(float value, char separator) {
  std::string text = fmt::format("{}", value);
  // With ',' as separator 1.5 becomes "1,5"; text without a point, such as "inf", stays unchanged.
  if (const size_t point = text.find('.'); point != std::string::npos) text[point] = separator;
  return text;
}

void FloatDisplay::Update() {
  UpdateValue(GeneralFloatText(floatValue.Value(), Engine::Application::DecimalSeparator()));
}

ENGINE_REFLECT(Tarnwick::UI::Components::FloatDisplay, Tarnwick::UI::Components::BaseDisplay) {
  type.Field("floatValue", &FloatDisplay::floatValue);
}

}  // namespace Tarnwick::UI::Components
