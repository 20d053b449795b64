#pragma once
// A game controller without a device: SDL's virtual joystick, opened as a controller, counting
// the rumbles asked of it. Starts SDL's controller subsystem (no display needed) for its life.

struct _SDL_GameController;

namespace Engine::Testing {

class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  /// Whether SDL took it for a game controller and it is open as one.
  bool IsOpen() const { return controller_ != nullptr; }
  /// Rumbles started (both motors' strength not zero); the stops SDL sends when one ends are not counted.
  int Rumbles() const { return rumbles_; }

 private:
  static int OnRumble(void* self, unsigned short low, unsigned short high);

  int index_ = -1;
  _SDL_GameController* controller_ = nullptr;
  int rumbles_ = 0;
};

}  // namespace Engine::Testing
