#pragma once
// Variable<T>: a value shared by every component that names the asset holding it. Writing it
// notifies no one: readers see the new value the next time they read it. The named variables
// below, like the game's own, are this template itself; the variables with operators of their
// own (BoolVariable, IntVariable, FloatVariable, RangeVariable) are classes of their own.
// Variable.cpp declares each name to the engine once.

#include <string>

#include "engine/core/asset.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Tarnwick::SharedData::Variables {

/// What a variable holds until something writes it: the type's own default, except that a
/// rotation starts as the all-zero quaternion, not the identity.
template <class T>
T InitialValue() {
  return T{};
}
template <>
inline Engine::Quaternion InitialValue<Engine::Quaternion>() {
  return {0, 0, 0, 0};
}

template <class T>
class Variable : public Engine::Asset {
 public:
  using ValueType = T;

  T value = InitialValue<T>();

  operator const T&() const { return value; }
};

/// A scene entity, or a transform (registerers store one here): none until something is written,
/// and none again once the entity is destroyed.
using EntityVariable = Variable<Engine::Ref<Engine::Entity>>;
using TransformVariable = Variable<Engine::Ref<Engine::Transform>>;
/// Empty, (0, 0), (0, 0, 0) and all-zero until the level data gives them a value.
using StringVariable = Variable<std::string>;
using Vector2Variable = Variable<Engine::Vector2>;
using Vector3Variable = Variable<Engine::Vector3>;
using QuaternionVariable = Variable<Engine::Quaternion>;

/// Declares a named variable to the engine: level data sets its `value`, and the asset-creation
/// menu lists it in the Variable sub-menu as `label` at `order` (lower first).
template <class V>
void DescribeVariable(Engine::TypeBuilder<V>& type, const std::string& label, int order) {
  type.Field("value", &V::value);
  type.Menu("Shared Data/Variable/" + label, "New " + label + " Variable", order);
}

}  // namespace Tarnwick::SharedData::Variables
