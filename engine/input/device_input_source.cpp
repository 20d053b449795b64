/*
 * Translates window events into input events and queues them until Poll hands them over in arrival
 * order. Presses and releases go through Hold, which records who holds each control, so that one
 * Down and one Up frame the whole time it is held. Moves and scrolls are queued directly.
 */
#include "engine/input/device_input_source.h"

#include <limits>
#include <utility>

namespace Engine {

DeviceInputSource::DeviceInputSource(int windowWidth, int windowHeight) : width_(windowWidth), height_(windowHeight) {}

// Flips y: in a window 600 high, 150 from the top becomes 450 from the bottom.
Vector2 DeviceInputSource::Pixels(float x, float y) const { return {x, static_cast<float>(height_) - y}; }

void DeviceInputSource::HandleEvent(const DeviceEvent& event) {
  using Kind = DeviceEvent::Kind;
  switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      Hold(InputControl::Keyboard(event.key), 0, event.kind == Kind::KeyDown, std::nullopt);
      return;
    case Kind::PointerDown:
    case Kind::PointerUp:
      Hold(InputControl::PointerPress(), 0, event.kind == Kind::PointerDown, Pixels(event.x, event.y));
      return;
    case Kind::PointerMove:
      pending_.push_back(InputEvent::Move(Pixels(event.x, event.y)));
      return;
    case Kind::Scroll:
      pending_.push_back(InputEvent::Scroll({event.x, event.y}));
      return;
    case Kind::TouchDown:
    case Kind::TouchUp:
    case Kind::TouchMove: {
      // Touch positions are fractions of the window.
      const Vector2 at = Pixels(event.x * static_cast<float>(width_), event.y * static_cast<float>(height_));
      if (event.kind == Kind::TouchMove)
        pending_.push_back(InputEvent::Move(at));
      else
        Hold(InputControl::TouchPress(), event.holder, event.kind == Kind::TouchDown, at);
      return;
    }
    case Kind::ButtonDown:
    case Kind::ButtonUp:
      Hold(InputControl::Gamepad(event.button), event.holder, event.kind == Kind::ButtonDown, std::nullopt);
      return;
    case Kind::ControllerRemoved:
      // Both tests are needed, because a finger may carry the same holder number as the
      // controller.
      ReleaseWhere([which = event.holder](const Holding& h) {
        return h.first.first == static_cast<int>(InputDevice::Gamepad) && h.second == which;
      });
      return;
    case Kind::Resized:
      width_ = event.width;
      height_ = event.height;
      return;
    case Kind::FocusLost:
      // The window will not hear the releases of what is held now: let go of it all.
      ReleaseWhere([](const Holding&) { return true; });
      return;
  }
}

void DeviceInputSource::Hold(InputControl control, int64_t holder, bool down, std::optional<Vector2> at) {
  const std::pair<int, int> key{static_cast<int>(control.device), control.code};
  const auto heldByAnyone = [&] {
    // The set sorts by control, then holder, so searching from the smallest holder lands on this
    // control's first holding, if it has one.
    const auto it = held_.lower_bound({key, std::numeric_limits<int64_t>::min()});
    return it != held_.end() && it->first == key;
  };
  if (down) {
    const bool wasHeld = heldByAnyone();
    // A repeated down from the same holder, such as a key repeat, changes nothing and queues
    // nothing. A second finger queues only a move to its position.
    if (!held_.insert({key, holder}).second) return;
    if (!wasHeld)
      pending_.push_back(InputEvent::Down(control, at));
    else if (at)
      pending_.push_back(InputEvent::Move(*at));
  } else {
    // A release without a recorded press is dropped, for instance one that comes after focus loss
    // already let go of the control.
    if (held_.erase({key, holder}) == 0) return;
    if (!heldByAnyone())
      pending_.push_back(InputEvent::Up(control, at));
    else if (at)
      pending_.push_back(InputEvent::Move(*at));
  }
}

void DeviceInputSource::ReleaseWhere(const std::function<bool(const Holding&)>& which) {
  // Collected first, since Hold erases from held_ and would invalidate the iterator of a loop over
  // it.
  std::vector<Holding> released;
  for (const Holding& h : held_)
    if (which(h)) released.push_back(h);
  for (const Holding& h : released) {
    const auto [device, code] = h.first;
    Hold({static_cast<InputDevice>(device), code}, h.second, false, std::nullopt);
  }
}

void DeviceInputSource::Poll(double, Vector2, std::vector<InputEvent>& events) {
  // Appends, so events already in the caller's list stay ahead. Clearing then ensures each event
  // is delivered once.
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

}  // namespace Engine
