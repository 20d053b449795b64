/*
 * Forwards each query to the input system of the current world, which is looked up again on every
 * call, so no state is kept here between calls.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace Engine::Input {
namespace {
InputSystem& System() { return World::Current().GetService<InputSystem>(); }
}  // namespace

bool GetKey(Key key) { return System().GetKey(key); }
bool GetKeyDown(Key key) { return System().GetKeyDown(key); }
bool GetKeyUp(Key key) { return System().GetKeyUp(key); }
bool GetButton(GamepadButton button) { return System().GetButton(button); }
bool GetButtonDown(GamepadButton button) { return System().GetButtonDown(button); }
const PointerState& Pointer() { return System().Pointer(); }

}  // namespace Engine::Input
