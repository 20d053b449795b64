#include "engine/input/device_input_source.h"

#include <SDL.h>

#include <limits>
#include <utility>

namespace Engine {
namespace {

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

std::optional<Key> KeyOf(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  for (const auto& [sdl, key] : kKeys)
    if (sdl == code) return key;
  return std::nullopt;
}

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

std::optional<GamepadButton> ButtonOf(Uint8 button) {
  for (const auto& [sdl, ours] : kButtons)
    if (sdl == button) return ours;
  return std::nullopt;
}

}  // namespace

DeviceInputSource::DeviceInputSource(int windowWidth, int windowHeight) : width_(windowWidth), height_(windowHeight) {}

Vector2 DeviceInputSource::Pixels(float x, float y) const { return {x, static_cast<float>(height_) - y}; }

void DeviceInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) return;
      if (auto key = KeyOf(event.key.keysym.sym))
        Hold(InputControl::Keyboard(*key), 0, event.type == SDL_KEYDOWN, std::nullopt);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      Hold(InputControl::PointerPress(), 0, event.type == SDL_MOUSEBUTTONDOWN,
           Pixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      pending_.push_back(
          InputEvent::Move(Pixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // Touch positions are fractions of the window.
      const Vector2 at =
          Pixels(event.tfinger.x * static_cast<float>(width_), event.tfinger.y * static_cast<float>(height_));
      if (event.type == SDL_FINGERMOTION)
        pending_.push_back(InputEvent::Move(at));
      else
        Hold(InputControl::TouchPress(), event.tfinger.fingerId, event.type == SDL_FINGERDOWN, at);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto button = ButtonOf(event.cbutton.button))
        Hold(InputControl::Gamepad(*button), event.cbutton.which, event.type == SDL_CONTROLLERBUTTONDOWN, std::nullopt);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      ReleaseWhere([which = event.cdevice.which](const Holding& h) {
        return h.first.first == static_cast<int>(InputDevice::Gamepad) && h.second == which;
      });
      return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        width_ = event.window.data1;
        height_ = event.window.data2;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The window will not hear the releases of what is held now: let go of it all.
        ReleaseWhere([](const Holding&) { return true; });
      }
      return;
    default:
      return;
  }
}

void DeviceInputSource::Hold(InputControl control, int64_t holder, bool down, std::optional<Vector2> at) {
  const std::pair<int, int> key{static_cast<int>(control.device), control.code};
  const auto heldByAnyone = [&] {
    const auto it = held_.lower_bound({key, std::numeric_limits<int64_t>::min()});
    return it != held_.end() && it->first == key;
  };
  if (down) {
    const bool wasHeld = heldByAnyone();
    if (!held_.insert({key, holder}).second) return;
    if (!wasHeld)
      pending_.push_back(InputEvent::Down(control, at));
    else if (at)
      pending_.push_back(InputEvent::Move(*at));
  } else {
    if (held_.erase({key, holder}) == 0) return;
    if (!heldByAnyone())
      pending_.push_back(InputEvent::Up(control, at));
    else if (at)
      pending_.push_back(InputEvent::Move(*at));
  }
}

void DeviceInputSource::ReleaseWhere(const std::function<bool(const Holding&)>& which) {
  std::vector<Holding> released;
  for (const Holding& h : held_)
    if (which(h)) released.push_back(h);
  for (const Holding& h : released) {
    const auto [device, code] = h.first;
    Hold({static_cast<InputDevice>(device), code}, h.second, false, std::nullopt);
  }
}

void DeviceInputSource::Poll(double, std::vector<InputEvent>& events) {
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

}  // namespace Engine
