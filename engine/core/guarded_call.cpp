/*
 * Turns an exception thrown by a call into game code into a single error line, built from whatever
 * can still be found of the callee; a missing reference is also traced back to the component field
 * that holds it.
 */
#include "engine/core/guarded_call.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/type_info.h"

namespace Engine {

void ReportCallError(const Callee& callee, const std::exception& error) {
  const Object* subject = FindObject(callee.object);
  const auto* component =
      subject && subject->GetType().Kind() == TypeKind::Component ? static_cast<const Component*>(subject) : nullptr;
  std::string where;
  std::string context;
  if (subject) {
    where = subject->GetType().Name();
    if (!callee.method.empty()) where += "." + std::string(callee.method);
  }
  if (component) {
    context = component->GetEntity().GetName();
    where += " on '" + context + "'";
  } else if (subject) {
    context = subject->GetName();
    where += " '" + context + "'";
  }
  if (const auto* missing = dynamic_cast<const NullReferenceError*>(&error)) {
    std::string field;
    if (component) {
      // Only the field's own ops know how it stores references, so each is asked whether it holds
      // the missing one, and the first match wins.
      for (const FieldInfo& info : component->GetType().Fields()) {
        std::string path = info.name;
        auto* owner = const_cast<void*>(static_cast<const void*>(static_cast<const Object*>(component)));
        if (info.ops->locate(info.address(owner), missing->Reference(), path)) {
          field = path;
          break;
        }
      }
    }
    // For a method Open of a Door component on the entity Gate, this gives:
    // NullReferenceException: Door.Open on 'Gate': the field 'hinge' is not set or its target was
    // destroyed.
    Log::Error("NullReferenceException: " + (where.empty() ? "" : where + ": ") +
                   (field.empty() ? std::string("a missing reference was used")
                                  : "the field '" + field + "' is not set or its target was destroyed"),
               context);
    return;
  }
  Log::Error(std::string(error.what()) + (where.empty() ? "" : " (" + where + ")"), context);
}

}  // namespace Engine
