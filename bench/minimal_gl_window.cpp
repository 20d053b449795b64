// The least a program can do to show a frame with SDL2 and OpenGL 3.3: open a window with the
// game window's context settings, handle the pending events, clear, swap, and end. The start-up
// benchmark times the game against it; it takes the same signal of its first present
// (STILLRUN_FIRST_FRAME_FD, see engine/platform/window.h) so that both are timed to the same moment.

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using ClearColorFunction = void (*)(float, float, float, float);
using ClearFunction = void (*)(unsigned);
constexpr unsigned kColorBufferBit = 0x4000;  // GL_COLOR_BUFFER_BIT

void SignalFirstFrame() {
  const char* fd = std::getenv("STILLRUN_FIRST_FRAME_FD");
  if (!fd) return;
  const int out = std::atoi(fd);
  if (write(out, "f", 1) != 1) std::perror("minimal_gl_window: the first frame could not be signalled");
  close(out);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_gl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "minimal_gl_window: %s\n", SDL_GetError());
    return 1;
  }
  // The game asks for adaptive vsync first; the swap is paced the same way on both sides.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  const auto clearColor = reinterpret_cast<ClearColorFunction>(SDL_GL_GetProcAddress("glClearColor"));
  const auto clear = reinterpret_cast<ClearFunction>(SDL_GL_GetProcAddress("glClear"));
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  clearColor(0, 0, 0, 1);
  clear(kColorBufferBit);
  SDL_GL_SwapWindow(window);
  SignalFirstFrame();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
