#pragma once
// An explicit execution order for a component type (lower runs first; the default is 0).

#include "engine/core/reflect.h"

namespace Tarnwick::CommonTools::Utils {

class ExecutionOrderAttribute {
 public:
  explicit ExecutionOrderAttribute(int order) : order_(order) {}
  int Order() const { return order_; }
  void ApplyTo(Engine::TypeBuilderBase& type) const { type.ExecutionOrder(order_); }

 private:
  int order_;
};

}  // namespace Tarnwick::CommonTools::Utils
