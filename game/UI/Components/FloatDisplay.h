#pragma once

#include <string>

#include "game/SharedData/References/FloatReference.h"
#include "game/UI/Components/BaseDisplay.h"

namespace Tarnwick::UI::Components {

/// Shows a float in the general format (the shortest text that reads back as the same float) with
/// the decimal separator of the player's language settings.
class FloatDisplay : public BaseDisplay {
 public:
  SharedData::References::FloatReference floatValue;

  void Update() override;
};

/// `value` in the general format with `separator` between the whole and the fractional digits.
std::string GeneralFloatText(float value, char separator);

}  // namespace Tarnwick::UI::Components
