#pragma once
// Screen: the size in pixels of what the world is shown on. A windowed run sets it from the
// window's drawable size before each frame; a headless run keeps the size it was given (1280 x 720
// unless told otherwise), so that screen-sized layout (the UI's canvases) runs the same there.

#include "engine/core/world.h"

namespace Engine {

struct Screen : WorldService {
  explicit Screen(World&) {}

  int width = 1280;
  int height = 720;
};

}  // namespace Engine
