// stillrun: runs the game, in a window by default. Headless runs step the engine with a fixed
// frame delta and a seeded random generator, so a run is reproducible from its flags alone.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "apps/assets_root.h"
#include "apps/parse_flags.h"
#include "apps/stillrun/frame_driver.h"
#include "apps/stillrun/game_run.h"
#include "apps/stillrun/race_session.h"
#include "apps/stillrun/windowed_run.h"
#include "engine/analytics/engine_analytics.h"
#include "engine/base/application.h"
#include "engine/base/folder_lock.h"
#include "engine/base/game_config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/level_builder.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/platform/window.h"

namespace {

// The command line as read, before the flags are checked against each other. An empty optional
// means the flag was not given, which keeps a given 0 apart from no value; the plain strings use
// an empty text for that.
struct Options {
  bool headless = false;
  std::string scene;
  std::optional<long> frames;
  std::optional<double> seconds;
  // A run without --seed is as repeatable as one with it, since it starts from 0 and not from the
  // clock.
  uint32_t seed = 0;
  std::optional<std::string> dataDir;
  std::string assets = DefaultAssetsRoot();
  std::string input;
  bool fullscreen = false;
  // Kept as text until ParseResolution splits it in main, so that a bad value gets a message with
  // an example.
  std::string resolution = "1280x720";
  std::optional<int> fpsCap;
  std::string screenshot;
  std::optional<int> level;
  std::optional<std::string> autoplay;  // "" for the careful bot
  std::string report;
  std::optional<int> levels;
  bool noAnalytics = false;
};

/// "WIDTHxHEIGHT" in pixels, each 1 to 16384; nullopt for anything else.
std::optional<std::pair<int, int>> ParseResolution(const std::string& text) {
  // The first 'x' splits the text: "1280x720" gives 1280 and 720. In "1x2x3" the second half is
  // "2x3", which the number check refuses.
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto number = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use and reports success, so "720p" is
    // caught only by comparing `end` with the end of the digits. A value too large for int comes
    // back as an error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 1 || value > 16384)
      return std::nullopt;
    return value;
  };
  const auto width = number(std::string_view(text).substr(0, x));
  const auto height = number(std::string_view(text).substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

// All of `text` read as a number of type T, or empty: CLI11 would take "nan" or "inf" as seconds, and
// its message for a number out of range spells the whole range out.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12abc" is refused rather than read as 12, and so are a
  // leading space or plus sign, which from_chars does not skip.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// CLI11 takes an empty string from a validator as acceptance and any other text as the message to
// show. Zero frames is a valid bound; -1 is not.
const CLI::Validator kFrameCount(
    [](const std::string& text) -> std::string {
      const auto frames = ParseNumber<long>(text);
      return frames && *frames >= 0 ? ""
                                    : "expects a whole number of frames from 0 to " +
                                          std::to_string(std::numeric_limits<long>::max()) + ", found '" + text + "'";
    },
    "N");
const CLI::Validator kGameSeconds(
    [](const std::string& text) -> std::string {
      const auto seconds = ParseNumber<double>(text);
      // from_chars reads "inf" and "nan" as doubles, so a successful parse is not enough: neither
      // could serve as a bound on game time.
      return seconds && std::isfinite(*seconds) && *seconds >= 0
                 ? ""
                 : "expects a finite number of seconds, 0 or more, found '" + text + "'";
    },
    "S");
const CLI::Validator kLevelNumber(
    [](const std::string& text) -> std::string {
      // Checks only that the text is an int. 0 or -3 passes here; whether such a level exists is a
      // question for the run, as in RunWindowedGameLevel.
      return ParseNumber<int>(text) ? "" : "expects a level number (1, 2, ...), found '" + text + "'";
    },
    "N");
// A data folder that does not exist yet is made on the first write; a file in its place is not.
// An empty name is refused rather than read as no flag, which would use the player's own folders.
const CLI::Validator kDataFolder(
    [](const std::string& text) -> std::string {
      if (text.empty()) return "expects a folder, found an empty name";
      // The error_code forms report a path that cannot be examined through `error` instead of
      // throwing out of the parse.
      std::error_code error;
      return std::filesystem::exists(text, error) && !std::filesystem::is_directory(text, error)
                 ? "'" + text + "' is not a folder"
                 : "";
    },
    "DIR");

}  // namespace

// Works in a fixed order: read and cross-check the flags, claim the data folder, load the config,
// open the window, build the world, then hand over to one of the kinds of run. Flags or data that
// cannot be used return 2 and a window that does not open returns 1; otherwise the status is that
// of the run.
int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Stillrun: hold to run, let go to hide, and don't let the giants see you move."};
  app.set_version_flag("--version", std::string("stillrun ") + std::string(Engine::Application::Version()));
  app.add_flag("--headless", options.headless, "Run without a window, with a fixed frame delta of 1/60 s");
  app.add_flag("--fullscreen", options.fullscreen, "Start fullscreen (F11 toggles)");
  app.add_option(
      "--resolution", options.resolution,
      "Window size WIDTHxHEIGHT in pixels (default 1280x720); with --headless, the screen size the UI is laid out for");
  app.add_option("--fps-cap", options.fpsCap, "Render at most N frames per second")->check(CLI::PositiveNumber);
  app.add_option("--screenshot", options.screenshot, "Write the run's last rendered frame to FILE as a PNG");
  app.add_option("--scene", options.scene, "Scene to start in (default: the boot scene of config/game.json)");
  app.add_option("--frames", options.frames, "Stop after N frames")->check(kFrameCount);
  app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")->check(kGameSeconds);
  app.add_option("--seed", options.seed, "Seed of the random generator");
  app.add_option("--data-dir", options.dataDir, "Keep preferences, saves and logs under DIR")->check(kDataFolder);
  app.add_option("--assets", options.assets, "Root of the level data")->check(CLI::ExistingDirectory);
  app.add_option("--input", options.input, "Replay a timeline of '<seconds> press|release' lines")
      ->check(CLI::ExistingFile);
  app.add_option("--level", options.level,
                 "Play level N (from 1): in the window with the game's screens around it, or headless alone to "
                 "its outcome")
      ->check(kLevelNumber);
  // The value may be left out: the bare flag asks for the careful bot. Any name other than
  // "reactive" is refused during the parse.
  app.add_option("--autoplay", options.autoplay,
                 "Headless: a bot plays the game from the boot scene (with --level, only that level's race); "
                 "'reactive' for the racing bot that sees only the giants' facing")
      ->expected(0, 1)
      ->check(CLI::IsMember({"", "reactive"}));
  app.add_option("--levels", options.levels, "With --autoplay and without --level: end after K levels have ended")
      ->check(CLI::PositiveNumber);
  app.add_option("--report", options.report, "With --autoplay or --level: write the run's report (JSON) to FILE");
  app.add_flag("--no-analytics", options.noAnalytics, "Record and send no analytics in this run");
  // --help and --version also leave here, with status 0, before the data folder is locked or a
  // window opened.
  if (const std::optional<int> status = ParseFlags(app, argc, argv, "stillrun")) return *status;
  // The checks from here to the resolution cover combinations of flags, which the validators,
  // seeing one value at a time, cannot judge. They come before the data folder is claimed, so a
  // refused command line leaves it untouched.
  if (options.level && !options.scene.empty()) {
    std::fprintf(stderr, "stillrun: --scene and --level name two places to start; give one\n");
    return 2;
  }
  if (options.autoplay && !options.input.empty()) {
    std::fprintf(stderr, "stillrun: --autoplay and --input would both drive the player; give one\n");
    return 2;
  }
  if (!options.report.empty() && !options.level && !options.autoplay) {
    std::fprintf(stderr, "stillrun: --report reports a level's race or the bot's game: add --level N or --autoplay\n");
    return 2;
  }
  // A single level has its own end, so a count of levels makes sense only for the bot's whole
  // game: "--autoplay --levels 3" passes, while adding "--level 2" is refused.
  if (options.levels && (options.level || !options.autoplay)) {
    std::fprintf(stderr, "stillrun: --levels bounds the bot's whole game: use it with --autoplay, without --level\n");
    return 2;
  }
  // The later dispatch relies on this: once --autoplay is accepted, the run has no window.
  if ((options.autoplay || !options.report.empty()) && !options.headless) {
    std::fprintf(stderr, "stillrun: --autoplay and --report are for headless races: add --headless\n");
    return 2;
  }

  // Parsed for headless runs too, where it sets the size of the UI layout instead of a window.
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
  // Must come before the first use of DataFolder() below; otherwise the lock would be taken on the
  // default folder and not on the one asked for.
  if (options.dataDir) Engine::Application::SetDataRoot(*options.dataDir);
  // Before anything is written there: a second copy leaves the folder as it found it.
  const Engine::FolderLock dataLock = Engine::FolderLock::Take(Engine::Application::DataFolder());
  // Only a folder in use by another copy stops the game. A lock that fails for another reason
  // costs a warning further down, and the run goes on without it. `dataLock` is declared ahead of
  // the window and the world, so it outlives both.
  if (dataLock.InUse()) {
    // The holder's process number may be unknown; the message then leaves it out.
    const std::string holder = dataLock.Holder() ? " (process " + std::to_string(*dataLock.Holder()) + ")" : "";
    std::fprintf(stderr,
                 "stillrun: the data folder %s is in use by another copy of the game%s; one copy at a time keeps "
                 "the progress\n",
                 Engine::Application::DataFolder().c_str(), holder.c_str());
    return 2;
  }
  if (!dataLock.Held())
    std::fprintf(stderr, "stillrun: the data folder is not locked against a second copy: %s\n",
                 dataLock.Problem().c_str());
  // A log file that cannot be opened is reported but does not end the run.
  if (auto logFile = Engine::Log::EnableFileLog(); !logFile)
    std::fprintf(stderr, "stillrun: no log file: %s\n", logFile.error().message.c_str());
  // Seeded before the world exists and any scene loads, so numbers drawn while loading follow the
  // seed as well.
  Engine::Random::InitState(options.seed);
  if (options.noAnalytics) Engine::EngineAnalytics::OptOutForRun();

  const std::filesystem::path assets = options.assets;
  // Needed even when --scene is given, because the entity limit below comes from the same file. A
  // failed load therefore ends every run.
  auto config = Engine::GameConfig::Load(assets / "config" / "game.json");
  if (!config) {
    std::fprintf(stderr, "%s\n", config.error().message.c_str());
    return 2;
  }
  // A level run alone names its own scene; the game starts from the boot scene.
  std::string scene = options.scene;
  // Three cases: headless with --level leaves the scene empty, as RunRaceSession is given only the
  // level number; a windowed --level takes the boot scene, since --scene was refused beside it;
  // every other run uses the boot scene only when --scene is missing.
  if ((!options.level || !options.headless) && scene.empty()) {
    // A missing boot_scene and an empty one both end up as empty text and share the message below.
    scene = config.value().GetString("boot_scene").value_or("");
    if (scene.empty()) {
      std::fprintf(stderr, "stillrun: no --scene given and config/game.json names no boot_scene\n");
      return 2;
    }
  }

  // Opened before the world so that the world, and the renderer with it, go first.
  std::unique_ptr<Engine::Window> window;
  // Headless runs leave `window` null, and the code below tests the pointer to tell the two kinds
  // of run apart.
  if (!options.headless) {
    auto opened = Engine::Window::Open({"Stillrun", resolution->first, resolution->second, options.fullscreen});
    if (!opened) {
      std::fprintf(stderr, "stillrun: no game window could be opened (%s); use --headless where there is no display\n",
                   opened.error().message.c_str());
      return 1;
    }
    window = std::move(opened).value();
  }

  // Read before the world is built, because the limit is handed over in the world's options.
  auto entityLimit = Engine::LevelEntityLimitFromConfig(config.value());
  if (!entityLimit) {
    std::fprintf(stderr, "%s: %s\n", (assets / "config" / "game.json").string().c_str(),
                 entityLimit.error().message.c_str());
    return 2;
  }
  Engine::WorldOptions worldOptions{assets};
  worldOptions.levelEntityLimit = entityLimit.value();
  Engine::World world(worldOptions);
  if (!window) {
    // Headless runs lay the UI out as a window of that size would show it.
    auto& screen = world.GetService<Engine::Screen>();
    // Set before any scene is loaded, so the layout has this size from the first frame:
    // "--headless --resolution 1920x1080" lays the UI out for 1920 by 1080.
    screen.width = resolution->first, screen.height = resolution->second;
  }
  // The timeline becomes one more source of the world's input system, so it works the same for a
  // window, a single level or a plain scene. The bot's runs cannot reach this, as --autoplay with
  // --input was refused above.
  if (!options.input.empty()) {
    // The parse checked only that the file exists; its lines are read here, and a bad one ends the
    // run before any scene starts.
    auto timeline = Engine::ScriptedInputSource::Load(options.input);
    if (!timeline) {
      std::fprintf(stderr, "stillrun: %s\n", timeline.error().message.c_str());
      return 2;
    }
    world.GetService<Engine::InputSystem>().AddSource(
        std::make_unique<Engine::ScriptedInputSource>(std::move(timeline).value()));
  }
  // Without --autoplay this also yields Careful, so the value means something only where
  // options.autoplay is set; the race session below is given an empty optional otherwise.
  const AutoplayKind bot =
      options.autoplay && *options.autoplay == "reactive" ? AutoplayKind::Reactive : AutoplayKind::Careful;
  // The order of these branches matters: a level in the window comes first, so the next test can
  // take any remaining --level as headless, and --autoplay means the whole game only once --level
  // is ruled out. Frame cap and screenshot go to the windowed runs alone.
  if (options.level && window)
    return RunWindowedGameLevel(world, *window, scene, *options.level,
                                {options.frames, options.seconds, options.fpsCap, options.screenshot});
  if (options.level)
    return RunRaceSession(world, {.level = *options.level,
                                  .frames = options.frames,
                                  .seconds = options.seconds,
                                  .autoplay = options.autoplay ? std::optional(bot) : std::nullopt,
                                  .report = options.report});
  // Returns before LoadScene below, because RunWholeGame starts the boot scene itself. `scene` may
  // also come from --scene here, which then takes the boot scene's place.
  if (options.autoplay)
    return RunWholeGame(world, {.bootScene = scene,
                                .levels = options.levels,
                                .frames = options.frames,
                                .seconds = options.seconds,
                                .autoplay = bot,
                                .report = options.report});
  // What is left is a plain scene, windowed or headless, with no bot and no level number. A scene
  // that does not load returns 2 before any frame is stepped.
  auto loaded = world.Scenes().LoadScene(scene);
  if (!loaded) {
    std::fprintf(stderr, "stillrun: the scene '%s' could not be loaded:\n%s\n", scene.c_str(),
                 loaded.error().message.c_str());
    return 2;
  }

  if (window)
    return RunWindowed(world, *window, {options.frames, options.seconds, options.fpsCap, options.screenshot}, scene);

  // Every frame advances the game by 1/60 s however long it takes to compute, so --frames 120
  // covers 2 s of game time on any machine. With --seconds given as well, the bound reached first
  // ends the run.
  const long frames =
      DriveFrames(world, {.fixedDelta = kFixedFrameSeconds, .frames = options.frames, .seconds = options.seconds});
  PrintRunSummary(world, frames, scene);
  return 0;
}
