#pragma once

#include <string>

#include "game/SharedData/References/VariableReference.h"
#include "game/SharedData/Variables/StringVariable.h"

namespace Tarnwick::SharedData::References {

/// A string field that means its `Constant` or a StringVariable; empty without a variable.
struct StringReference : VariableReference<std::string, Variables::StringVariable> {
  static constexpr bool kReflectedRecord = true;
};

}  // namespace Tarnwick::SharedData::References
