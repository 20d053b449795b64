/*
 * Attaches a virtual joystick to SDL, opens it as a game controller and counts the rumbles SDL
 * passes to its callback. The constructor stops at the first step that fails and records a test
 * failure, leaving controller_ null. The destructor closes the controller before it detaches the
 * device.
 */
#include "tests/engine/platform/virtual_pad.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine::Testing {

VirtualPad::VirtualPad() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    ADD_FAILURE() << "SDL's controller subsystem did not start: " << SDL_GetError();
    return;
  }
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Stillrun test pad";
  // SDL hands this pointer back to OnRumble, so the pad must keep its address while attached; the
  // deleted copy operations help ensure that.
  desc.userdata = this;
  desc.Rumble = &VirtualPad::OnRumble;
  index_ = SDL_JoystickAttachVirtualEx(&desc);
  if (index_ < 0) {
    ADD_FAILURE() << "no virtual joystick: " << SDL_GetError();
    return;
  }
  if (!SDL_IsGameController(index_)) {
    ADD_FAILURE() << "SDL gave the virtual joystick no controller mapping";
    return;
  }
  controller_ = SDL_GameControllerOpen(index_);
  if (!controller_) ADD_FAILURE() << "the virtual controller did not open: " << SDL_GetError();
}

VirtualPad::~VirtualPad() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int VirtualPad::OnRumble(void* self, unsigned short low, unsigned short high) {
  if (low != 0 || high != 0) ++static_cast<VirtualPad*>(self)->rumbles_;
  return 0;
}

}  // namespace Engine::Testing
