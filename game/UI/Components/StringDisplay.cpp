/*
 * Reads the referenced string each frame and passes it to the base display, which formats it into
 * the label.
 */
#include "game/UI/Components/StringDisplay.h"

#include "engine/core/reflect.h"

namespace Tarnwick::UI::Components {

void StringDisplay::Update() { UpdateValue(stringValue.Value()); }

ENGINE_REFLECT(Tarnwick::UI::Components::StringDisplay, Tarnwick::UI::Components::BaseDisplay) {
  type.Field("stringValue", &StringDisplay::stringValue);
}

}  // namespace Tarnwick::UI::Components
