#pragma once
// The one fixture of scene tests: a world over a temporary assets folder, stepped on the engine's
// clock, with the log captured and kept off the console. Tests write the level files they need
// with WriteFile (or link the shipped ones, see shipped_scenes_context.h), step frames with Step
// and wait for a condition with StepUntil. Fixtures of an area derive from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "tests/support/temp_folder.h"

namespace Engine::Testing {

class SceneTestContext : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60;

  SceneTestContext();
  ~SceneTestContext() override;

  /// Writes `text` to `path` under the assets folder, making its folders.
  void WriteFile(const std::string& path, const std::string& text);
  /// Loads scene `name`; a load that fails fails the test.
  Scene& Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Runs `frames` frames of `seconds` each (real time; the scaled clock follows the time scale).
  void Step(int frames = 1, double seconds = kFrameSeconds);
  /// Runs frames of `seconds` until `done` holds, checked before each frame and after the last:
  /// the frames it ran (0 when `done` held at once). After `frameLimit` frames without it, the test
  /// fails at the caller's line, naming the limit, and -1 is returned. `file` and `line` are the
  /// caller's (GCC's and clang's builtins: std::source_location needs a newer clang than ours).
  int StepUntil(const std::function<bool()>& done, int frameLimit = 600, double seconds = kFrameSeconds,
                const char* file = __builtin_FILE(), int line = __builtin_LINE());

  World& world() const { return *world_; }
  /// Makes the world again, with `options`, over the same assets folder.
  void Reopen(WorldOptions options = {});
  /// Destroys the world, for a test or a fixture that changes what the next one will meet; until
  /// Reopen there is none.
  void CloseWorld() { world_.reset(); }
  /// The temporary folder; the assets folder is its "assets".
  const std::filesystem::path& Folder() const { return temp_.Path(); }
  const std::filesystem::path& AssetsRoot() const { return root_; }

  LogCapture log_;

 private:
  TempFolder temp_{"stillrun-test"};
  std::filesystem::path root_ = temp_.Path() / "assets";
  std::unique_ptr<World> world_;
};

}  // namespace Engine::Testing
