#include "engine/platform/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <charconv>
#include <cstring>

#include "engine/base/log.h"
#include "engine/platform/sdl_events.h"

namespace Engine {
namespace {

bool windowOpen = false;

Error SdlError(const std::string& what) { return Error{what + ": " + SDL_GetError()}; }

/// The video drivers SDL may try, unless SDL_VIDEODRIVER chooses. Where it finds no display SDL
/// falls back to its offscreen driver, which would run the game in a window nobody sees: that
/// counts as no display here. Wayland is tried only where a compositor is named, since its
/// library prints its own complaint otherwise.
void ChooseVideoDrivers() {
  if (SDL_getenv("SDL_VIDEODRIVER")) return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
}

// The descriptor STILLRUN_FIRST_FRAME_FD names, or -1.
int PresentSignalDescriptor() {
  const char* text = SDL_getenv("STILLRUN_FIRST_FRAME_FD");
  if (!text) return -1;
  int fd = -1;
  const char* end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, fd);
  if (error != std::errc() || at != end || fd < 0) return -1;
  // The processes the game starts (a link's browser) must not hold the descriptor open.
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

// The first frame, drawn with the two GL calls it needs: this folder does not include GL.
void ClearToBlack() {
  using ClearColor = void (*)(float, float, float, float);
  using Clear = void (*)(unsigned);
  constexpr unsigned kColorBufferBit = 0x4000;  // GL_COLOR_BUFFER_BIT
  const auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
  const auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
  if (!clearColor || !clear) return;
  clearColor(0, 0, 0, 1);
  clear(kColorBufferBit);
}

}  // namespace

Expected<std::unique_ptr<Window>> Window::Open(const WindowSettings& settings) {
  assert(!windowOpen && "one window at a time");
  ChooseVideoDrivers();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    Error error = SdlError("no display to open a window on");
    SDL_Quit();
    return error;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
  if (!window) {
    Error error = SdlError("the window could not be made");
    SDL_Quit();
    return error;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Error error = SdlError("no OpenGL 3.3 core context");
    SDL_DestroyWindow(window);
    SDL_Quit();
    return error;
  }
  windowOpen = true;
  std::unique_ptr<Window> made(new Window(window, context, settings));
  // Adaptive vsync (late frames are shown at once rather than waiting a whole interval) where the
  // driver has it, else plain vsync, else none.
  for (const int interval : {-1, 1, 0}) {
    if (SDL_GL_SetSwapInterval(interval) == 0) {
      made->swapInterval_ = interval;
      break;
    }
  }
  made->presentSignal_ = PresentSignalDescriptor();
  made->presentSignalsLeft_ = made->presentSignal_ >= 0 ? 2 : 0;
  ClearToBlack();
  made->Present();
  return made;
}

Window::Window(SDL_Window* window, void* context, const WindowSettings& settings)
    : window_(window),
      context_(context),
      fullscreen_(settings.fullscreen),
      windowedSize_{settings.width, settings.height} {}

Window::~Window() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_Quit();
  windowOpen = false;
}

void Window::PumpEvents(DeviceEventSink* input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // Controllers send button events only once opened, and stay open until closed.
        SDL_GameControllerOpen(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* removed = SDL_GameControllerFromInstanceID(event.cdevice.which))
          SDL_GameControllerClose(removed);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          if (focused != focused_) {
            focused_ = focused;
            if (onFocusChanged) onFocusChanged(focused);
          }
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          closeRequested_ = true;
        }
        break;
      default:
        break;
    }
    if (!input) continue;
    if (const std::optional<DeviceEvent> device = FromSdl(event)) input->HandleEvent(*device);
  }
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
  SignalPresent();
}

void Window::SignalPresent() {
  if (presentSignalsLeft_ == 0) return;
  // Nobody is told when the write fails: the benchmark then reports the run as one that showed
  // no frame.
  if (write(presentSignal_, "f", 1) != 1 || --presentSignalsLeft_ == 0) {
    close(presentSignal_);
    presentSignalsLeft_ = 0;
  }
}

void Window::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (fullscreen) SDL_GetWindowSize(window_, &windowedSize_.width, &windowedSize_.height);
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("the window could not change to ") + (fullscreen ? "fullscreen" : "windowed") +
                 " mode: " + SDL_GetError());
    return;
  }
  // Without a window manager (or with some) SDL leaves the window at the desktop's size.
  if (!fullscreen) SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
  fullscreen_ = fullscreen;
}

PixelSize Window::DrawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

PixelSize Window::Size() const {
  PixelSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

}  // namespace Engine
