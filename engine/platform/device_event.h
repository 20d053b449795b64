#pragma once
// DeviceEvent: what the window's event pump hands on from the devices, in the platform's own
// terms and before any input meaning (which controls are held, where the pointer is in the
// game's coordinates). Events the input never needs (key repeats, mouse events the system makes
// up from touches and touches made up from the mouse, keys and buttons without a name) are not
// handed on at all.

#include <cstdint>

#include "engine/platform/device_controls.h"

namespace Engine {

struct DeviceEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    PointerDown,  // the primary mouse button
    PointerUp,
    PointerMove,
    Scroll,  // the mouse wheel or a touchpad's two-finger scroll
    TouchDown,
    TouchUp,
    TouchMove,
    ButtonDown,  // a controller's button
    ButtonUp,
    ControllerRemoved,
    Resized,    // the window's size, in the coordinates of its pointer events
    FocusLost,  // the releases of what is held now will not be heard
  };
  Kind kind = Kind::KeyDown;
  Key key = Key::A;
  GamepadButton button = GamepadButton::South;
  /// The finger of a touch, the controller of a button or a removal.
  int64_t holder = 0;
  /// Pointer events: window coordinates, from the top-left corner. Touch events: fractions of
  /// the window, from the top-left corner. Scroll: lines, right and up (as the system's
  /// scrolling direction setting has them).
  float x = 0, y = 0;
  /// Resized: the new size.
  int width = 0, height = 0;
};

/// Where the window's pump delivers device events (the input's device source).
class DeviceEventSink {
 public:
  virtual ~DeviceEventSink() = default;
  virtual void HandleEvent(const DeviceEvent& event) = 0;
};

}  // namespace Engine
