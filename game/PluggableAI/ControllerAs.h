#pragma once

#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "game/PluggableAI/AIController.h"

namespace Tarnwick::PluggableAI {

namespace detail {
/// Throws the AuthoringError of ControllerAs, naming `block`, the type it needs and the one it got.
[[noreturn]] void ThrowWrongController(const AIController& controller, const Engine::Object& block,
                                       const Engine::TypeInfo& expected);
}  // namespace detail

/// `controller` as the derived controller type C that the action or decision `block` was written
/// for. A controller of another type means the block was placed in the wrong character's states:
/// an authoring error (Engine::AuthoringError naming the block and C), which ends the tick.
template <class C>
C& ControllerAs(AIController& controller, const Engine::Object& block) {
  static_assert(std::is_base_of_v<AIController, C>);
  const Engine::TypeInfo& expected = Engine::TypeOf<C>();
  if (!controller.GetType().IsA(expected)) detail::ThrowWrongController(controller, block, expected);
  return static_cast<C&>(controller);
}

}  // namespace Tarnwick::PluggableAI
