// stillrun: runs the game. Headless runs step the engine with a fixed frame delta and a seeded
// random generator, so a run is reproducible from its flags alone.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

struct Options {
  bool headless = false;
  std::string scene;
  std::optional<long> frames;
  std::optional<double> seconds;
  uint32_t seed = 0;
  std::string dataDir;
  std::string assets = STILLRUN_ASSETS_DIR;
  std::string input;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Stillrun: hold to run, let go to hide, and don't let the giants see you move."};
  app.set_version_flag("--version", std::string("stillrun ") + std::string(Engine::Application::Version()));
  app.add_flag("--headless", options.headless, "Run without a window, with a fixed frame delta of 1/60 s");
  app.add_option("--scene", options.scene, "Scene to start in (default: the boot scene of config/game.json)");
  app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", options.seed, "Seed of the random generator");
  app.add_option("--data-dir", options.dataDir, "Keep preferences, saves and logs under DIR");
  app.add_option("--assets", options.assets, "Root of the level data")->check(CLI::ExistingDirectory);
  app.add_option("--input", options.input, "Replay a timeline of '<seconds> press|release' lines");
  CLI11_PARSE(app, argc, argv);

  if (!options.headless) {
    std::fprintf(stderr, "stillrun: this build has no game window yet; run it with --headless\n");
    return 2;
  }
  if (!options.dataDir.empty()) Engine::Application::SetDataRoot(options.dataDir);
  if (auto logFile = Engine::Log::EnableFileLog(); !logFile)
    std::fprintf(stderr, "stillrun: no log file: %s\n", logFile.error().message.c_str());
  Engine::Random::InitState(options.seed);

  const std::filesystem::path assets = options.assets;
  auto config = Engine::GameConfig::Load(assets / "config" / "game.json");
  if (!config) {
    std::fprintf(stderr, "%s\n", config.error().message.c_str());
    return 2;
  }
  std::string scene = options.scene;
  if (scene.empty()) scene = config.value().GetString("boot_scene").value_or("");
  if (scene.empty()) {
    std::fprintf(stderr, "stillrun: no --scene given and config/game.json names no boot_scene\n");
    return 2;
  }

  Engine::World world(Engine::WorldOptions{assets});
  if (!options.input.empty()) {
    auto timeline = Engine::ScriptedInputSource::Load(options.input);
    if (!timeline) {
      std::fprintf(stderr, "stillrun: %s\n", timeline.error().message.c_str());
      return 2;
    }
    world.GetService<Engine::InputSystem>().AddSource(
        std::make_unique<Engine::ScriptedInputSource>(std::move(timeline).value()));
  }
  auto loaded = world.Scenes().LoadScene(scene);
  if (!loaded) {
    std::fprintf(stderr, "stillrun: the scene '%s' could not be loaded:\n%s\n", scene.c_str(),
                 loaded.error().message.c_str());
    return 2;
  }

  long frame = 0;
  for (;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    if (options.seconds && world.Time().time >= *options.seconds - 1e-9) break;
    world.Step(kHeadlessFrameSeconds);
  }
  std::printf("stillrun: %ld frames, %.2f s of game time in scene '%s'\n", frame, world.Time().time, scene.c_str());
  return 0;
}
