#pragma once
// The engine's one boundary around game code: components' call points, routines, listeners of
// every event, animation events, tween callbacks. An authoring error (a missing reference used,
// any std::exception) ends the call, not the caller: it is logged as one line naming who was
// called, and the caller goes on with the next component or listener.

#include <exception>
#include <string_view>

#include "engine/core/object.h"

namespace Engine {

/// Who a guarded call calls, as the error line names it: the object (a component is named by its
/// type and entity) and, for a listener set in level data, the method. Held by id, so that a
/// callee destroyed by its own call is reported without being reached.
struct Callee {
  Callee() = default;
  Callee(const Object* object, std::string_view method = {})
      : object(object ? object->GetId() : ObjectId{}), method(method) {}
  Callee(const Object& object, std::string_view method = {}) : Callee(&object, method) {}
  Callee(ObjectId object, std::string_view method = {}) : object(object), method(method) {}

  ObjectId object;
  std::string_view method;  // empty when the call is not a method of the level data
};

/// Logs `error`, thrown by a call into `callee`, as the guarded call does: one error line naming
/// the entity, the component, the method when one is given (a listener set in level data) and,
/// for a missing reference, the field that holds it.
void ReportCallError(const Callee& callee, const std::exception& error);

/// Runs `call()`; returns whether it completed. An exception it throws is logged (see
/// ReportCallError) and not passed on.
template <class Call>
bool GuardedCall(const Callee& callee, Call&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& error) {
    ReportCallError(callee, error);
    return false;
  }
}

}  // namespace Engine
