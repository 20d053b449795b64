#pragma once
// An execution-order attribute of component types. Applied in a type's reflection, it places the
// marked type's calls after those of the target type (ExecuteBeforeAttribute.h: before):
//
//   ENGINE_REFLECT(PathFollower, Engine::Component) {
//     Tarnwick::Utils::ExecuteAfterAttribute::Of<Rails>().ApplyTo(type);
//   }

#include "engine/core/reflect.h"

namespace Tarnwick::Utils {

class ExecuteAfterAttribute {
 public:
  explicit ExecuteAfterAttribute(const void* targetType) : targetType_(targetType) {}
  template <class Target>
  static ExecuteAfterAttribute Of() {
    return ExecuteAfterAttribute(Engine::TypeKey<Target>());
  }

  /// The type whose calls the marked type follows (its engine type key).
  const void* TargetType() const { return targetType_; }
  /// Places after the target in the execution order.
  int OrderIncrease() const { return 10; }
  /// The marked type's order becomes the target's plus OrderIncrease().
  void ApplyTo(Engine::TypeBuilderBase& type) const { type.ExecuteAfter(targetType_, OrderIncrease()); }

 private:
  const void* targetType_;
};

}  // namespace Tarnwick::Utils
