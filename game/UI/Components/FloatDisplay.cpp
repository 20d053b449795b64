/*
 * Each frame, formats the current float into a reused buffer and passes it to the base display,
 * which sets it into the pattern and updates the label.
 */
#include "game/UI/Components/FloatDisplay.h"

#include "engine/base/application.h"
#include "engine/core/reflect.h"
#include "game/UI/GeneralNumberFormat.h"

namespace Tarnwick::UI::Components {

void FloatDisplay::Update() {
  FormatGeneralNumber(valueText_, floatValue.Value(), Engine::Application::DecimalSeparator());
  UpdateValue(valueText_);
}

ENGINE_REFLECT(Tarnwick::UI::Components::FloatDisplay, Tarnwick::UI::Components::BaseDisplay) {
  type.Field("floatValue", &FloatDisplay::floatValue);
}

}  // namespace Tarnwick::UI::Components
