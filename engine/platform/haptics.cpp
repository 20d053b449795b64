#include "engine/platform/haptics.h"

#include <SDL.h>

namespace Engine::Haptics {
namespace {

bool enabled = true;

// Soft and short enough to read as a tap rather than a buzz on common pads.
constexpr Uint16 kLightLowFrequency = 0x3000;
constexpr Uint16 kLightHighFrequency = 0x3000;
constexpr Uint32 kLightMilliseconds = 60;

}  // namespace

void SetEnabled(bool on) { enabled = on; }

bool IsEnabled() { return enabled; }

void PlayLightImpact() {
  // Without the controller subsystem nothing can be open; asking SDL further would start it.
  if (!enabled || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    // Only controllers already open: looking one up by its id never opens it.
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    if (controller) SDL_GameControllerRumble(controller, kLightLowFrequency, kLightHighFrequency, kLightMilliseconds);
  }
}

}  // namespace Engine::Haptics
