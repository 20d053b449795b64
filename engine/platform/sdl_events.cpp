/*
 * Turns one SDL event into at most one DeviceEvent and keeps no state between calls. FromSdl picks
 * a case by event type, sends key and controller codes through KeyOf and ButtonOf, and fills in
 * just the fields that kind of event carries. A nullopt from either lookup, or from a filter in a
 * case, drops the event. Window::PumpEvents calls it for each polled event, after its own
 * handling, when it has a sink to feed.
 */
#include "engine/platform/sdl_events.h"

#include <utility>

namespace Engine {
namespace {

// Keys that KeyOf cannot compute from a range. Return and the keypad's Enter share Key::Enter, so
// the receiver cannot tell them apart.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_SPACE, Key::Space},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_INSERT, Key::Insert},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_UP, Key::UpArrow},
    {SDLK_DOWN, Key::DownArrow},
    {SDLK_LEFT, Key::LeftArrow},
    {SDLK_RIGHT, Key::RightArrow},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftCtrl},
    {SDLK_RCTRL, Key::RightCtrl},
    {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
    {SDLK_MINUS, Key::Minus},
    {SDLK_EQUALS, Key::Equals},
    {SDLK_COMMA, Key::Comma},
    {SDLK_PERIOD, Key::Period},
    {SDLK_SLASH, Key::Slash},
    {SDLK_SEMICOLON, Key::Semicolon},
    {SDLK_QUOTE, Key::Quote},
    {SDLK_BACKQUOTE, Key::Backquote},
    {SDLK_LEFTBRACKET, Key::LeftBracket},
    {SDLK_RIGHTBRACKET, Key::RightBracket},
    {SDLK_BACKSLASH, Key::Backslash},
};

// The three ranges are mapped by offset, so Key must keep A to Z, Digit0 to Digit9 and F1 to F12
// consecutive and in order: SDLK_c is SDLK_a + 2 and becomes Key::A + 2. The code is SDL's
// keycode, which follows the keyboard layout rather than the key's physical place.
std::optional<Key> KeyOf(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  // SDL's codes for F13 and up do not follow on from F12; they miss this range, have no row in the
  // table and give nullopt.
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  for (const auto& [sdl, key] : kKeys)
    if (sdl == code) return key;
  return std::nullopt;
}

// A controller button without a row here, such as SDL's guide button, is dropped by ButtonOf.
constexpr std::pair<SDL_GameControllerButton, GamepadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStickPress},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStickPress},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Select},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
};

// Takes the raw Uint8 that SDL puts in the event; a value outside SDL's enum matches no row and
// gives nullopt.
std::optional<GamepadButton> ButtonOf(Uint8 button) {
  for (const auto& [sdl, ours] : kButtons)
    if (sdl == button) return ours;
  return std::nullopt;
}

}  // namespace

std::optional<DeviceEvent> FromSdl(const SDL_Event& event) {
  using Kind = DeviceEvent::Kind;
  // Fields that a case leaves unset keep DeviceEvent's defaults.
  DeviceEvent out;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL send further SDL_KEYDOWN events marked as repeats; dropping them
      // leaves one KeyDown per press.
      if (event.key.repeat) return std::nullopt;
      const std::optional<Key> key = KeyOf(event.key.keysym.sym);
      if (!key) return std::nullopt;
      out.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
      out.key = *key;
      return out;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as a mouse event, marked SDL_TOUCH_MOUSEID. The finger cases
      // below already deliver that touch, so passing it here would count it twice. Of the real
      // mouse's buttons, the left one alone acts as the pointer.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      out.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
      out.x = static_cast<float>(event.button.x);
      out.y = static_cast<float>(event.button.y);
      return out;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.kind = Kind::PointerMove;
      out.x = static_cast<float>(event.motion.x);
      out.y = static_cast<float>(event.motion.y);
      return out;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.kind = Kind::Scroll;
      // The precise values keep fractions of a wheel step: a trackpad's 0.5 would be lost in the
      // integer fields.
      out.x = event.wheel.preciseX;
      out.y = event.wheel.preciseY;
      return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // The mirror of the mouse filter: touches that SDL makes out of mouse events are dropped,
      // since the mouse cases deliver them.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      out.kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                 : event.type == SDL_FINGERUP ? Kind::TouchUp
                                              : Kind::TouchMove;
      // The finger's id keeps simultaneous touches apart. SDL gives finger positions as fractions
      // of the window, unlike the mouse's: the middle of a 1280 wide window is x = 0.5 here and
      // 640 for the mouse.
      out.holder = event.tfinger.fingerId;
      out.x = event.tfinger.x;
      out.y = event.tfinger.y;
      return out;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::optional<GamepadButton> button = ButtonOf(event.cbutton.button);
      if (!button) return std::nullopt;
      out.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp;
      out.button = *button;
      // The joystick instance id, which is also what SDL_CONTROLLERDEVICEREMOVED carries, so a
      // removal can be matched to the buttons that controller pressed.
      out.holder = event.cbutton.which;
      return out;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      out.kind = Kind::ControllerRemoved;
      out.holder = event.cdevice.which;
      return out;
    case SDL_WINDOWEVENT:
      // SDL sends SIZE_CHANGED for changes made by the program as well as by the user, so the
      // resize at the end of fullscreen arrives too. The size is in window coordinates, which can
      // differ from drawable pixels.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        out.kind = Kind::Resized;
        out.width = event.window.data1;
        out.height = event.window.data2;
        return out;
      }
      // Gaining focus makes no device event; Window tracks both directions itself.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.kind = Kind::FocusLost;
        return out;
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace Engine
