#pragma once
// An execution-order attribute of component types. Applied in a type's reflection, it places the
// marked type's calls before those of the target type:
//
//   ENGINE_REFLECT(LevelStarter, Engine::Component) {
//     Tarnwick::Utils::ExecuteBeforeAttribute::Of<LevelManager>().ApplyTo(type);
//   }

#include "engine/core/reflect.h"

namespace Tarnwick::Utils {

class ExecuteBeforeAttribute {
 public:
  explicit ExecuteBeforeAttribute(const void* targetType) : targetType_(targetType) {}
  template <class Target>
  static ExecuteBeforeAttribute Of() {
    return ExecuteBeforeAttribute(Engine::TypeKey<Target>());
  }

  const void* TargetType() const { return targetType_; }
  /// Places before the target in the execution order.
  int OrderDecrease() const { return 10; }
  /// The marked type's order becomes the target's minus OrderDecrease().
  void ApplyTo(Engine::TypeBuilderBase& type) const { type.ExecuteBefore(targetType_, OrderDecrease()); }

 private:
  const void* targetType_;
};

}  // namespace Tarnwick::Utils
