/*
 * Builds the error for a block that meets the wrong controller type. It stands outside the
 * ControllerAs template, so one compiled function serves every C.
 */
#include "game/PluggableAI/ControllerAs.h"

#include <string>

#include "engine/core/errors.h"

namespace Tarnwick::PluggableAI::detail {

void ThrowWrongController(const AIController& controller, const Engine::Object& block,
                          const Engine::TypeInfo& expected) {
  throw Engine::AuthoringError(block.GetType().Name() + " '" + block.GetName() +
                               "' works only with a controller of type " + expected.Name() + ", not " +
                               controller.GetType().Name());
}

}  // namespace Tarnwick::PluggableAI::detail
