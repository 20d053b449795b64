#pragma once
// Scene loading. A scene is the file assets/scenes/<name>.scene.json. A single load unloads every
// loaded scene except the kept-alive one; an additive load keeps them. A synchronous load builds
// the scene at once. An asynchronous one reads the files on a worker thread and builds the scene
// in later frames (step 5), a share each frame, so that no frame holds the whole load; the scene
// wakes whole, in one frame. A file with any problem is refused whole: nothing of it is created.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/expected.h"
#include "engine/core/async_operation.h"
#include "engine/core/listeners.h"
#include "engine/core/scene.h"
#include "engine/core/serialization_context.h"

namespace Engine {

class World;

/// Unloading a scene that is not loaded; callers may catch it.
class SceneNotLoadedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  /// Builds the scene now. On failure (every problem of the file, one per line in the error)
  /// nothing is created and nothing is unloaded.
  Expected<Scene*> LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Reads the file on a worker thread; the scene is built over the next frames, in request order
  /// with the other loads and unloads. A refused file completes the operation with its error
  /// message (and logs it) once it is read.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Destroys the scene's entities in a later frame. Throws SceneNotLoadedError when no loaded
  /// scene has that name.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  /// Destroys the scene's entities now; throws SceneNotLoadedError as above.
  void UnloadScene(const std::string& name);

  /// A new empty scene, loaded additively.
  Scene& CreateScene(const std::string& name);
  Scene* GetSceneByName(std::string_view name) const;
  Scene& GetActiveScene() const { return *active_; }
  bool SetActiveScene(Scene& scene);
  /// Loaded scenes, in load order (the kept-alive scene is not counted).
  size_t SceneCount() const;
  Scene& GetSceneAt(size_t index) const;
  Scene& KeptAliveScene() const { return *keptAlive_; }
  /// Names of the scene files under assets/scenes, sorted.
  std::vector<std::string> ScenesInBuild() const;

  /// Called after every scene load, synchronous or not, with the scene and the mode, in the order
  /// added; a callback that throws is reported and the others are still called.
  using SceneLoadedCallback = std::function<void(Scene&, LoadSceneMode)>;
  ListenerId AddSceneLoaded(SceneLoadedCallback callback);
  void RemoveSceneLoaded(ListenerId id);

  /// Step 5 of the frame: builds scenes whose asynchronous load is due, runs due unloads.
  void CompletePending();
  /// Every scene, the kept-alive one included, for look-ups.
  const std::vector<std::unique_ptr<Scene>>& AllScenes() const { return scenes_; }
  /// Destroys every scene's entities (world shutdown).
  void UnloadEverything();

 private:
  struct Pending;
  Scene& Build(const std::string& name, LoadSceneMode mode, class LevelBuild& build);
  void Unload(Scene& scene);
  void RaiseLoaded(Scene& scene, LoadSceneMode mode);
  int DueAfter() const;

  World& world_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* keptAlive_ = nullptr;
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
  std::vector<std::unique_ptr<Pending>> pending_;
  Listeners<SceneLoadedCallback> loaded_;
};

}  // namespace Engine
