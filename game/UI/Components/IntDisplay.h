#pragma once

#include "game/SharedData/References/IntReference.h"
#include "game/UI/Components/BaseDisplay.h"

namespace Tarnwick::UI::Components {

/// Shows an int in decimal, plus one with `add1ToValue` (a zero-based level shown as players count).
class IntDisplay : public BaseDisplay {
 public:
  SharedData::References::IntReference intValue;
  bool add1ToValue = false;

  void Update() override;
};

}  // namespace Tarnwick::UI::Components
