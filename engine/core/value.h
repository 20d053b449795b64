#pragma once
// A value handed to a reflected method: an inspector event's argument or a listener's constant.

#include <string>
#include <variant>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

/// Object arguments travel as ids so that a constant naming a destroyed object reads as missing.
struct ObjectArg {
  ObjectId id;
};

using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectArg, Vector2, Vector3, Quaternion>;

enum class ValueKind { None, Bool, Int, Float, String, Object, Vector2, Vector3, Quaternion };

inline ValueKind KindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* ValueKindName(ValueKind kind);

}  // namespace Engine
