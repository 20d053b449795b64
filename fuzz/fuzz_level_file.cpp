// The level loader on any bytes: a scene file either builds or is refused whole with an error
// (one line a problem, no control character quoted raw), never crashes, never hangs, never leaves
// anything of itself behind.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: a fuzzer ends by exiting, after the object registry a world's end needs.
  static Engine::World& world = *new Engine::World({.assetsRoot = Fuzz::Folder(), .levelEntityLimit = 10'000});
  Fuzz::WriteInput("scenes/fuzz.scene.json", std::string_view(reinterpret_cast<const char*>(data), size));
  auto loaded = world.Scenes().LoadScene("fuzz");
  if (loaded.has_value()) {
    world.Step(1.0 / 60);
    world.Scenes().UnloadScene("fuzz");
  } else {
    const std::string_view message = loaded.error().message;
    if (message.empty()) std::abort();  // a refusal always says why
    for (const char c : message)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\n') std::abort();
  }
  return 0;
}
