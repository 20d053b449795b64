// stillrun: runs the game, in a window by default. Headless runs step the engine with a fixed
// frame delta and a seeded random generator, so a run is reproducible from its flags alone.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "apps/stillrun/race_session.h"
#include "apps/stillrun/windowed_run.h"
#include "engine/base/application.h"
#include "engine/base/game_config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/level_builder.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/window.h"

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
  bool fullscreen = false;
  std::string resolution = "1280x720";
  std::optional<int> fpsCap;
  std::string screenshot;
  std::optional<int> level;
  bool autoplay = false;
  std::string report;
};

/// "WIDTHxHEIGHT" in pixels, each 1 to 16384; nullopt for anything else.
std::optional<std::pair<int, int>> ParseResolution(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto number = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 1 || value > 16384)
      return std::nullopt;
    return value;
  };
  const auto width = number(std::string_view(text).substr(0, x));
  const auto height = number(std::string_view(text).substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Stillrun: hold to run, let go to hide, and don't let the giants see you move."};
  app.set_version_flag("--version", std::string("stillrun ") + std::string(Engine::Application::Version()));
  app.add_flag("--headless", options.headless, "Run without a window, with a fixed frame delta of 1/60 s");
  app.add_flag("--fullscreen", options.fullscreen, "Start fullscreen (F11 toggles)");
  app.add_option("--resolution", options.resolution, "Window size WIDTHxHEIGHT in pixels (default 1280x720)");
  app.add_option("--fps-cap", options.fpsCap, "Render at most N frames per second")->check(CLI::PositiveNumber);
  app.add_option("--screenshot", options.screenshot, "Write the run's last rendered frame to FILE as a PNG");
  app.add_option("--scene", options.scene, "Scene to start in (default: the boot scene of config/game.json)");
  app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", options.seed, "Seed of the random generator");
  app.add_option("--data-dir", options.dataDir, "Keep preferences, saves and logs under DIR");
  app.add_option("--assets", options.assets, "Root of the level data")->check(CLI::ExistingDirectory);
  app.add_option("--input", options.input, "Replay a timeline of '<seconds> press|release' lines");
  app.add_option("--level", options.level, "Play level N (from 1): in the window, or headless to its outcome");
  app.add_flag("--autoplay", options.autoplay, "With --level: a bot holds and releases Run");
  app.add_option("--report", options.report, "With --level: write the race report (JSON) to FILE");
  CLI11_PARSE(app, argc, argv);
  if (options.level && !options.scene.empty()) {
    std::fprintf(stderr, "stillrun: --scene and --level name two places to start; give one\n");
    return 2;
  }
  if (options.autoplay && !options.input.empty()) {
    std::fprintf(stderr, "stillrun: --autoplay and --input would both drive the player; give one\n");
    return 2;
  }
  if ((options.autoplay || !options.report.empty()) && !options.level) {
    std::fprintf(stderr, "stillrun: --autoplay and --report play a level: add --level N\n");
    return 2;
  }
  if ((options.autoplay || !options.report.empty()) && !options.headless) {
    std::fprintf(stderr, "stillrun: --autoplay and --report are for headless races: add --headless\n");
    return 2;
  }

  const auto resolution = ParseResolution(options.resolution);
  if (!resolution) {
    std::fprintf(stderr, "stillrun: --resolution expects WIDTHxHEIGHT in pixels (for example 1280x720), found '%s'\n",
                 options.resolution.c_str());
    return 2;
  }
  if (options.headless && !options.screenshot.empty()) {
    std::fprintf(stderr, "stillrun: --screenshot needs the game window; it cannot be used with --headless\n");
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
  // A level names its own scene.
  std::string scene = options.scene;
  if (!options.level && scene.empty()) {
    scene = config.value().GetString("boot_scene").value_or("");
    if (scene.empty()) {
      std::fprintf(stderr, "stillrun: no --scene given and config/game.json names no boot_scene\n");
      return 2;
    }
  }

  // Opened before the world so that the world, and the renderer with it, go first.
  std::unique_ptr<Engine::Window> window;
  if (!options.headless) {
    auto opened = Engine::Window::Open({"Stillrun", resolution->first, resolution->second, options.fullscreen});
    if (!opened) {
      std::fprintf(stderr, "stillrun: no game window could be opened (%s); use --headless where there is no display\n",
                   opened.error().message.c_str());
      return 1;
    }
    window = std::move(opened).value();
  }

  auto entityLimit = Engine::LevelEntityLimitFromConfig(config.value());
  if (!entityLimit) {
    std::fprintf(stderr, "%s: %s\n", (assets / "config" / "game.json").string().c_str(),
                 entityLimit.error().message.c_str());
    return 2;
  }
  Engine::WorldOptions worldOptions{assets};
  worldOptions.levelEntityLimit = entityLimit.value();
  Engine::World world(worldOptions);
  if (!options.input.empty()) {
    auto timeline = Engine::ScriptedInputSource::Load(options.input);
    if (!timeline) {
      std::fprintf(stderr, "stillrun: %s\n", timeline.error().message.c_str());
      return 2;
    }
    world.GetService<Engine::InputSystem>().AddSource(
        std::make_unique<Engine::ScriptedInputSource>(std::move(timeline).value()));
  }
  if (options.level && window)
    return RunWindowedLevel(world, *window, *options.level,
                            {options.frames, options.seconds, options.fpsCap, options.screenshot});
  if (options.level)
    return RunRaceSession(world, {.level = *options.level,
                                  .frameSeconds = kHeadlessFrameSeconds,
                                  .frames = options.frames,
                                  .seconds = options.seconds,
                                  .autoplay = options.autoplay,
                                  .report = options.report});
  auto loaded = world.Scenes().LoadScene(scene);
  if (!loaded) {
    std::fprintf(stderr, "stillrun: the scene '%s' could not be loaded:\n%s\n", scene.c_str(),
                 loaded.error().message.c_str());
    return 2;
  }

  if (window)
    return RunWindowed(world, *window, {options.frames, options.seconds, options.fpsCap, options.screenshot}, scene);

  long frame = 0;
  for (;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    if (options.seconds && world.Time().time >= *options.seconds - 1e-9) break;
    world.Step(kHeadlessFrameSeconds);
  }
  std::printf("stillrun: %ld frames, %.2f s of game time in scene '%s'\n", frame, world.Time().time, scene.c_str());
  return 0;
}
