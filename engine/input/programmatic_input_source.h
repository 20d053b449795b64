#pragma once
// ProgrammaticInputSource: input driven by code (the autoplay bot, tests). Calls made between
// frames or during a frame are seen in the next Input stage, in the order they were made.

#include <vector>

#include "engine/input/input_source.h"

namespace Engine {

class ProgrammaticInputSource : public InputSource {
 public:
  /// The pointer press (the primary mouse button), at the pointer's current position.
  void Press();
  void Release();
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void PressButton(GamepadButton button);
  void ReleaseButton(GamepadButton button);
  /// Moves the pointer; pixels from the bottom-left corner of the window, y up.
  void MovePointer(Vector2 position);
  /// Turns the wheel by `lines` (right and up).
  void Scroll(Vector2 lines);
  /// Any other event (a touch, a press at a position).
  void Push(const InputEvent& event) { pending_.push_back(event); }

  void Poll(double frameStartTime, Vector2 screenSize, std::vector<InputEvent>& events) override;

 private:
  std::vector<InputEvent> pending_;
};

}  // namespace Engine
