/*
 * Queues events as code asks for them and hands over the whole queue at the next poll. The press,
 * release, move and scroll calls only wrap their arguments in an event, so a press lasts until the
 * caller queues its release.
 */
#include "engine/input/programmatic_input_source.h"

namespace Engine {

void ProgrammaticInputSource::Press() { Push(InputEvent::Down(InputControl::PointerPress())); }
void ProgrammaticInputSource::Release() { Push(InputEvent::Up(InputControl::PointerPress())); }
void ProgrammaticInputSource::PressKey(Key key) { Push(InputEvent::Down(InputControl::Keyboard(key))); }
void ProgrammaticInputSource::ReleaseKey(Key key) { Push(InputEvent::Up(InputControl::Keyboard(key))); }
void ProgrammaticInputSource::PressButton(GamepadButton button) {
  Push(InputEvent::Down(InputControl::Gamepad(button)));
}
void ProgrammaticInputSource::ReleaseButton(GamepadButton button) {
  Push(InputEvent::Up(InputControl::Gamepad(button)));
}
void ProgrammaticInputSource::MovePointer(Vector2 position) { Push(InputEvent::Move(position)); }
void ProgrammaticInputSource::Scroll(Vector2 lines) { Push(InputEvent::Scroll(lines)); }

// Time and screen size are ignored because whatever is queued is due. Clearing the queue keeps
// events from being delivered twice.
void ProgrammaticInputSource::Poll(double, Vector2, std::vector<InputEvent>& events) {
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

}  // namespace Engine
