/*
 * Maps each ValueKind to a fixed lower-case name, returned as a string literal that the caller
 * must not free.
 */
#include "engine/core/value.h"

namespace Engine {

const char* ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::None:
      return "none";
    case ValueKind::Bool:
      return "bool";
    case ValueKind::Int:
      return "int";
    case ValueKind::Float:
      return "float";
    case ValueKind::String:
      return "string";
    case ValueKind::Object:
      return "object";
    case ValueKind::Vector2:
      return "2-vector";
    case ValueKind::Vector3:
      return "3-vector";
    case ValueKind::Quaternion:
      return "rotation";
  }
  // Reached for a number outside the enumerators, such as KindOf gives for a valueless variant.
  return "?";
}

}  // namespace Engine
