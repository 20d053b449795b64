#include "game/UI/Components/IntDisplay.h"

#include <string>

#include "engine/core/reflect.h"

namespace Tarnwick::UI::Components {

void IntDisplay::Update() {
  // In 64 bits, so that the largest int plus one shows as a number rather than overflowing.
  const long long value = static_cast<long long>(intValue.Value()) + (add1ToValue ? 1 : 0);
  UpdateValue(std::to_string(value));
}

ENGINE_REFLECT(Tarnwick::UI::Components::IntDisplay, Tarnwick::UI::Components::BaseDisplay) {
  type.Field("intValue", &IntDisplay::intValue);
  type.Field("add1ToValue", &IntDisplay::add1ToValue);
}

}  // namespace Tarnwick::UI::Components
