/*
 * Keeps the held and just-changed state of keys, buttons and the pointer, and passes input events
 * on to the registered actions. A hook on the Input stage polls the owned sources into one list,
 * which is walked twice: once in full to update the state, then again to call the actions.
 * AddAction reads that same state, so an action added in mid-press starts out with its control
 * held. Actions are kept as bare pointers, and the list must keep its indices while callbacks run.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cassert>

#include "engine/core/screen.h"
#include "engine/input/input_action.h"

namespace Engine {

// Starting from the world's current time means a system created at 12 s first polls with 12, not
// 0.
InputSystem::InputSystem(World& world) : world_(world), lastFrameTime_(world.Time().time) {
  hook_ = world_.AddHook(Stage::Input, [this] { OnInputStage(); });
}

// The hook's lambda captures this, so it must not outlive the system.
InputSystem::~InputSystem() { world_.RemoveHook(hook_); }

void InputSystem::AddSourceImpl(std::unique_ptr<InputSource> source) {
  assert(source);
  sources_.push_back(std::move(source));
}

// Matches by address. Erasing the entry destroys the source, so the caller's reference is dead
// afterwards; an unknown source changes nothing.
void InputSystem::RemoveSource(const InputSource& source) {
  std::erase_if(sources_, [&source](const auto& s) { return s.get() == &source; });
}

void InputSystem::AddAction(InputAction& action) {
  // An action listed twice would receive every event twice.
  assert(std::find(actions_.begin(), actions_.end(), &action) == actions_.end());
  actions_.push_back(&action);
  for (const InputControl& control : action.Bindings())
    if (IsHeld(control)) action.AssumeHeld(control);
}

bool InputSystem::IsHeld(const InputControl& control) const {
  switch (control.device) {
    case InputDevice::Pointer:
      return mouseHeld_;
    case InputDevice::Touch:
      return touchHeld_;
    case InputDevice::Keyboard:
      // The code indexes the bitset directly, so it must be a valid Key value; the gamepad case
      // needs a valid GamepadButton in the same way.
      return held_[static_cast<size_t>(control.code)];
    case InputDevice::Gamepad:
      return buttonsHeld_[static_cast<size_t>(control.code)];
  }
  return false;
}

void InputSystem::RemoveAction(const InputAction& action) {
  const auto at = std::find(actions_.begin(), actions_.end(), &action);
  if (at == actions_.end()) return;
  // While events are being delivered, keep the indices of the others: leave a hole.
  if (dispatching_)
    *at = nullptr;
  else
    actions_.erase(at);
}

void InputSystem::OnInputStage() {
  // Cleared before the early return below, so a frame without events still ends the previous
  // frame's went-down and went-up flags. Held state carries over.
  wentDown_.reset();
  wentUp_.reset();
  buttonsWentDown_.reset();
  pointer_.wentDown = pointer_.wentUp = false;
  pointer_.scrollDelta = {};

  // The frame's input is what happened before the frame began; Time().time is already its end.
  const double frameStart = lastFrameTime_;
  lastFrameTime_ = world_.Time().time;
  events_.clear();
  const Screen& screen = world_.GetService<Screen>();
  const Vector2 screenSize{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  for (const auto& source : sources_) source->Poll(frameStart, screenSize, events_);
  if (events_.empty()) return;

  for (const InputEvent& event : events_) ApplyToState(event);
  // Callbacks may remove actions (a PlayerInput disabled) or add some; added ones listen from the
  // next frame on.
  dispatching_ = true;
  // Fixing the count keeps actions added by a callback out of this pass: with 3 listening, a new
  // one lands at index 3 and is not reached. Indexing also survives a reallocation caused by that
  // push_back.
  const size_t listening = actions_.size();
  for (const InputEvent& event : events_)
    for (size_t i = 0; i < listening; ++i)
      if (InputAction* action = actions_[i]) action->Apply(event);
  dispatching_ = false;
  std::erase(actions_, nullptr);
}

void InputSystem::ApplyToState(const InputEvent& event) {
  if (event.position) pointer_.position = *event.position;
  // Scroll adds up over the frame, so events of 1 and 2 lines give 3.
  if (event.kind == InputEvent::Kind::Scroll) pointer_.scrollDelta += event.scroll;
  if (event.kind == InputEvent::Kind::PointerMove || event.kind == InputEvent::Kind::Scroll) return;
  const bool down = event.kind == InputEvent::Kind::Down;
  switch (event.control.device) {
    case InputDevice::Keyboard: {
      const auto key = static_cast<size_t>(event.control.code);
      // Only a real change sets a flag, so a repeated Down for a held key does nothing. Down then
      // Up in one frame sets both flags and leaves the key not held.
      if (held_[key] != down) (down ? wentDown_ : wentUp_).set(key);
      held_[key] = down;
      return;
    }
    case InputDevice::Pointer:
    case InputDevice::Touch: {
      (event.control.device == InputDevice::Pointer ? mouseHeld_ : touchHeld_) = down;
      pointer_.touch = event.control.device == InputDevice::Touch;
      // Mouse and touch count as one pointer. If both are down and the mouse is released, the
      // pointer stays down; wentUp is set only when the finger lifts too.
      const bool pointerDown = mouseHeld_ || touchHeld_;
      if (pointerDown && !pointer_.down) pointer_.wentDown = true;
      if (!pointerDown && pointer_.down) pointer_.wentUp = true;
      pointer_.down = pointerDown;
      return;
    }
    case InputDevice::Gamepad: {
      const auto button = static_cast<size_t>(event.control.code);
      if (down && !buttonsHeld_[button]) buttonsWentDown_.set(button);
      buttonsHeld_[button] = down;
      return;
    }
  }
}

}  // namespace Engine
