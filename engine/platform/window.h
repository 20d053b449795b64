#pragma once
// Window: the game window, made with SDL2, holding an OpenGL 3.3 core context, and its event
// pump. One window is open at a time; it owns SDL's video and controller subsystems for its life.
// Nothing outside engine/platform sees SDL: the devices' events leave it as DeviceEvents.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/expected.h"
#include "engine/platform/device_event.h"

struct SDL_Window;

namespace Engine {

struct WindowSettings {
  std::string title = "Stillrun";
  /// Size of the window in windowed mode (pixels); fullscreen covers the desktop.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

class Window {
 public:
  /// Opens the window and its GL context, made current, with vsync adaptive if the driver offers
  /// it, else on, else off, and presents a first frame cleared to black at once, so that the
  /// window shows black rather than whatever was under it while the game loads and makes its
  /// renderer. Fails (without a window) where there is no display or no OpenGL 3.3.
  ///
  /// When the environment variable STILLRUN_FIRST_FRAME_FD names an open file descriptor, one
  /// byte is written to it at each of the window's first two presents (that black frame, then the
  /// first frame the game drew), and it is closed: the start-up benchmark times the game to its
  /// first frames with it.
  static Expected<std::unique_ptr<Window>> Open(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles every pending event: window events update the state below and call the
  /// notifications; the devices' events go to `input` (when given).
  void PumpEvents(DeviceEventSink* input);
  /// Shows the frame drawn since the last call (swaps buffers; paced by vsync when on).
  void Present();

  /// The window's close button or the system asked the game to quit.
  bool IsCloseRequested() const { return closeRequested_; }
  bool HasFocus() const { return focused_; }
  bool IsFullscreen() const { return fullscreen_; }
  /// Desktop fullscreen or back to the windowed size; logged when the system refuses.
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  /// The size of the drawable area in pixels: what the renderer's viewport covers.
  PixelSize DrawableSize() const;
  /// The size of the window in the coordinates of its mouse, touch and resize events (screen
  /// coordinates: on a scaled display, smaller than DrawableSize).
  PixelSize Size() const;
  /// The swap interval obtained: -1 adaptive vsync, 1 vsync, 0 none.
  int SwapInterval() const { return swapInterval_; }

  /// Called from PumpEvents when the window gains (true) or loses (false) the keyboard focus.
  std::function<void(bool focused)> onFocusChanged;

 private:
  Window(SDL_Window* window, void* context, const WindowSettings& settings);
  // Writes the byte of a present to STILLRUN_FIRST_FRAME_FD's descriptor while one is owed.
  void SignalPresent();

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  bool fullscreen_;
  PixelSize windowedSize_;  // restored when fullscreen ends
  bool focused_ = true;
  bool closeRequested_ = false;
  int swapInterval_ = 0;
  int presentSignal_ = -1;  // STILLRUN_FIRST_FRAME_FD's descriptor, while bytes are owed to it
  int presentSignalsLeft_ = 0;
};

}  // namespace Engine
