#pragma once
// A value handed to a reflected method: an inspector event's argument or a listener's constant.

#include <string>
#include <variant>

#include "engine/core/object.h"

namespace Engine {

/// Object arguments travel as ids so that a constant naming a destroyed object reads as missing.
struct ObjectArg {
  ObjectId id;
};

using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectArg>;

enum class ValueKind { None, Bool, Int, Float, String, Object };

inline ValueKind KindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* ValueKindName(ValueKind kind);

}  // namespace Engine
