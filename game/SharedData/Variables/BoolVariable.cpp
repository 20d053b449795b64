/*
 * Implements value equality between bool assets and registers the type with its one level-data
 * field.
 */
#include "game/SharedData/Variables/BoolVariable.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::Variables {

bool BoolVariable::Equals(const Engine::Object* other) const {
  if (!other) return false;
  if (other == this) return true;
  // Types match only when they share one type object, so a derived type is unequal too; the cast
  // below relies on this check.
  if (&other->GetType() != &GetType()) return false;
  return static_cast<const BoolVariable*>(other)->value == value;
}

}  // namespace Tarnwick::SharedData::Variables

ENGINE_REFLECT(Tarnwick::SharedData::Variables::BoolVariable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::BoolVariable::value);
  type.Menu("Shared Data/Variable/Bool", "New Bool Variable", -10096);
}
