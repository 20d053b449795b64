// The device source, fed SDL events built by hand (no window) through the window's translation:
// what each becomes, and that touches are not counted twice through the mouse events SDL makes
// up from them.

#include "engine/input/device_input_source.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/sdl_events.h"

namespace Engine::Testing {
namespace {

// Feeds hand-made SDL events to a DeviceInputSource and compares what it hands over with short
// text lines. Small builders each fill a zeroed SDL_Event, a table lists the events and the
// expected text per case, and Describe turns the polled events into that text. Each event passes
// through FromSdl first, which may give nothing for it. The order within a case matters, since
// what is held and the window size carry over from one event to the next.
SDL_Event Key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}
// SDL_Event is a union, so the type decides whether the motion or the button part is filled; for
// motion the button argument is ignored. Passing SDL_TOUCH_MOUSEID as `which` marks the event as
// one SDL made up from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which, e.motion.x = x, e.motion.y = y;
  } else {
    e.button.which = which, e.button.x = x, e.button.y = y, e.button.button = button;
  }
  return e;
}
// Finger coordinates are fractions of the window measured from the top-left corner, not pixels. In
// an 800x600 window (0.25, 0.75) is expected as (200,150): 0.25 * 800 across and (1 - 0.75) * 600
// up from the bottom.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch, e.tfinger.fingerId = finger, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}
SDL_Event Button(Uint32 type, SDL_JoystickID which, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = which, e.cbutton.button = button;
  return e;
}
SDL_Event Window(Uint8 event, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event, e.window.data1 = data1, e.window.data2 = data2;
  return e;
}
SDL_Event Wheel(float x, float y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // Only the precise amounts are set and the whole-number ones stay 0, so the expected -1.5 can
  // come only from the precise fields.
  e.wheel.which = which, e.wheel.preciseX = x, e.wheel.preciseY = y;
  return e;
}
SDL_Event ControllerRemoved(SDL_JoystickID which) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  // For a removal `which` is the joystick instance id, the same id button events carry, so it can
  // be matched to the buttons that controller holds.
  e.cdevice.which = which;
  return e;
}

/// "down touch/press (200,150)", "up keyboard/space", "move (10,580)", "scroll (0,-1.5)".
std::vector<std::string> Describe(const std::vector<InputEvent>& events) {
  std::vector<std::string> out;
  for (const InputEvent& e : events) {
    std::ostringstream s;
    if (e.kind == InputEvent::Kind::Scroll) {
      s << "scroll (" << e.scroll.x << "," << e.scroll.y << ")";
      out.push_back(s.str());
      continue;
    }
    // "move" has no trailing space because no control follows it, and the position brings its own
    // leading space.
    s << (e.kind == InputEvent::Kind::Down ? "down " : e.kind == InputEvent::Kind::Up ? "up " : "move");
    if (e.kind != InputEvent::Kind::PointerMove) s << ToString(e.control);
    // The position is optional: keys have none, and neither does the pointer release made when the
    // focus is lost, hence the bare "up pointer/press".
    if (e.position) s << " (" << e.position->x << "," << e.position->y << ")";
    out.push_back(s.str());
  }
  return out;
}

struct DeviceCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> expected;
};

// Some expectations rest on what is absent. The right mouse button, caps lock and the release of a
// key that was never down give no line. In the two-controller case the key press sits between
// letting go on one controller and removing the other, which shows that only the removal ends the
// button. The resize case expects (100,50) although Poll is still given 800x600, so touches scale
// by the size from the window event.
TEST(DeviceInputSourceTest, SdlEventsBecomeInputEvents) {
  const DeviceCase cases[] = {
      {"the mouse, in pixels from the bottom-left corner",
       {Mouse(SDL_MOUSEMOTION, 10, 20), Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEBUTTONUP, 30, 40),
        Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)},
       {"move (10,580)", "down pointer/press (10,580)", "up pointer/press (30,560)"}},
      {"a touch and the mouse events SDL makes up from it count once",
       {Finger(SDL_FINGERDOWN, 5, 0.25f, 0.75f), Mouse(SDL_MOUSEBUTTONDOWN, 200, 450, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), Mouse(SDL_MOUSEMOTION, 400, 300, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 5, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 400, 300, SDL_TOUCH_MOUSEID)},
       {"down touch/press (200,150)", "move (400,300)", "up touch/press (400,300)"}},
      {"touches SDL makes up from the mouse are dropped",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), Mouse(SDL_MOUSEBUTTONDOWN, 400, 300)},
       {"down pointer/press (400,300)"}},
      {"a second finger moves the pointer; the touch ends with the last finger",
       {Finger(SDL_FINGERDOWN, 1, 0, 0), Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0, 0),
        Finger(SDL_FINGERUP, 2, 1, 1)},
       {"down touch/press (0,600)", "move (400,300)", "move (0,600)", "up touch/press (800,0)"}},
      {"the wheel, in lines, up positive; wheel events SDL makes up from touches are dropped",
       {Wheel(0, -1.5f), Wheel(0.5f, 0, SDL_TOUCH_MOUSEID), Wheel(2, 1)},
       {"scroll (0,-1.5)", "scroll (2,1)"}},
      {"keys, without the key repeat, and unknown keys ignored",
       {Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_SPACE, 1), Key(SDL_KEYDOWN, SDLK_p),
        Key(SDL_KEYDOWN, SDLK_F11), Key(SDL_KEYDOWN, SDLK_CAPSLOCK), Key(SDL_KEYUP, SDLK_SPACE),
        Key(SDL_KEYUP, SDLK_ESCAPE)},
       {"down keyboard/space", "down keyboard/p", "down keyboard/f11", "up keyboard/space"}},
      {"a button held on two controllers is up when both let go or one is removed",
       {Button(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_A),
        Button(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_A),
        Button(SDL_CONTROLLERBUTTONUP, 0, SDL_CONTROLLER_BUTTON_A), Key(SDL_KEYDOWN, SDLK_a), ControllerRemoved(1),
        Button(SDL_CONTROLLERBUTTONDOWN, 0, SDL_CONTROLLER_BUTTON_START)},
       {"down gamepad/buttonSouth", "down keyboard/a", "up gamepad/buttonSouth", "down gamepad/start"}},
      {"losing the focus lets go of everything held; a resize rescales touches",
       {Key(SDL_KEYDOWN, SDLK_RETURN), Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), Window(SDL_WINDOWEVENT_FOCUS_LOST),
        Key(SDL_KEYUP, SDLK_RETURN), Window(SDL_WINDOWEVENT_SIZE_CHANGED, 100, 50), Finger(SDL_FINGERDOWN, 1, 1, 0)},
       {"down keyboard/enter", "down pointer/press (0,600)", "up pointer/press", "up keyboard/enter",
        "down touch/press (100,50)"}},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new source for each case, so nothing held or resized in one case reaches the next.
    DeviceInputSource device(800, 600);
    for (const SDL_Event& e : c.events)
      if (const auto event = FromSdl(e)) device.HandleEvent(*event);
    std::vector<InputEvent> polled;
    device.Poll(0, {800, 600}, polled);
    EXPECT_EQ(Describe(polled), c.expected);
    // Emptied first, so anything found afterwards must come from the second poll.
    polled.clear();
    device.Poll(0, {800, 600}, polled);
    EXPECT_TRUE(polled.empty()) << "a poll hands events over once";
  }
}

}  // namespace
}  // namespace Engine::Testing
