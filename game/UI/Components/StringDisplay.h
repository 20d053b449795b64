#pragma once

#include "game/SharedData/References/VariableReference.h"
#include "game/UI/Components/BaseDisplay.h"

namespace Tarnwick::UI::Components {

/// Shows a string as it is.
class StringDisplay : public BaseDisplay {
 public:
  SharedData::References::StringReference stringValue;

  void Update() override;
};

}  // namespace Tarnwick::UI::Components
