#pragma once

#include <string>

#include "game/SharedData/References/FloatReference.h"
#include "game/UI/Components/BaseDisplay.h"

namespace Tarnwick::UI::Components {

/// Shows a float in the general numeric format (GeneralNumberFormat.h: seven significant digits,
/// exponent form past them) with the decimal separator of the player's language settings.
class FloatDisplay : public BaseDisplay {
 public:
  SharedData::References::FloatReference floatValue;

  void Update() override;

 private:
  std::string valueText_;
};

}  // namespace Tarnwick::UI::Components
