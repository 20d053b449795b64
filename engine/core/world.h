#pragma once
// World: one running engine. It owns the entities, the scenes, the asset registry, the routines
// and the engine services, and runs frames (Step): the clocks advance first (delta = min(real
// elapsed, maximum delta) x time scale; the unscaled and smoothed deltas beside it), then the
// stages below run in the order of the list. That list is the only place where the order of a
// frame is decided: the world's own calls take their stage in it, and so does every engine
// service that works once a frame or once a fixed step.
//
// Everything a frame calls runs on the thread that made the world (the main thread): call points,
// hooks, routines and every callback they lead to. Work handed to other threads (a scene read
// behind a loading screen, an upload) comes back through something a stage looks at.
//
// One world runs at a time, and it is the current one (World::Current) from its construction to
// its end. Entities know their world (Entity::GetWorld, Component::GetWorld), and engine code
// reaches the world through them or through the service that holds it. World::Current is for
// code that has no entity at hand: the free functions game code calls without naming a world (Time::, Input::,
// Debug::, Gizmos::, the tween functions that name no transform, Tween handles), the analytics
// shortcuts of the game's back-ends (EngineAnalytics::Current, PublisherAnalytics::Current,
// EngineAnalytics::OptOutForRun), and the programs and tests that make a world.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace Engine {

class AssetRegistry;
class RoutineScheduler;
class SceneManager;
class WorldInternals;

/// The stages of a frame, in the order Step runs them. In each stage the world first makes its own
/// calls, where the stage names some, then calls the hooks added for that stage (AddHook) in the
/// order they were added. Each engine service that works every frame has a stage of its own, so
/// the order between services is the order of this list; a new system takes a new stage here.
enum class Stage {
  // Once per fixed step (WorldOptions::fixedDeltaTime of game time), as many times as the fixed
  // clock is behind the frame clock: none in a frame shorter than a step, none while the time
  // scale is 0. Time:: answers the fixed clock here.
  FixedUpdate,    ///< world: FixedUpdate of live components, in execution order
  Physics,        ///< PhysicsWorld: transforms synced in, the simulation step, trigger reports
  FixedRoutines,  ///< world: routines waiting for a fixed step

  // Once per frame.
  Input,           ///< InputSystem: what happened before the frame began becomes the key and pointer
                   ///< state, then the actions' started, performed and cancelled callbacks
  StoreReview,     ///< ReviewService: review requests made in an earlier frame complete
  HostInput,       ///< the program running the world reads this frame's keys before any component
                   ///< does (the game window's pause keys); no engine service runs here
  Start,           ///< world: Start of the components that became live since the last time
  Update,          ///< world: Update of live components, in execution order
  Routines,        ///< world: routines whose wait is over
  SceneLoads,      ///< world: the asynchronous scene loads and unloads that are due (each in a later
                   ///< frame than the one that asked for it): the content awoken, then the
                   ///< scene-loaded callbacks and the operation's completion callbacks
  Navigation,      ///< NavigationSystem: one crowd step of every agent
  Animation,       ///< AnimationSystem: animators (state-enter hooks, animation events), clip players
  Tweens,          ///< TweenManager: every tween and sequence, with their callbacks
  LateUpdate,      ///< world: LateUpdate of live components, in execution order
  CameraRig,       ///< CameraBrain: virtual cameras advance; the live one of highest priority places
                   ///< the Camera
  UiLayout,        ///< UiSystem: every live canvas placed, laid out and its meshes made
  UiEvents,        ///< EventSystem: pointer and focus events, cast against the layout just made
  DebugRecording,  ///< DebugDraw: the gizmo pass while gizmos are on; expired debug lines dropped
  Audio,           ///< the sound mixer's: after everything that moves, before the frame is drawn;
                   ///< nothing runs here yet
  Render,          ///< Renderer: the frame drawn, where one was made (windowed runs, window tests)
  EndOfFrame,      ///< world: deferred destroys (OnDisable, then OnDestroy), then the routines
                   ///< waiting for the end of the frame
};
// UI events come after LateUpdate and the layout rather than with Input so that the pointer is
// cast against the canvases as this frame lays them out: what is hit is what this frame draws (a
// button that Update moved, showed or hid is pressed where it is drawn). What follows from it:
// game code that a click calls (a Button's onClick) runs late in the frame, after LateUpdate; what
// it changes in the UI is laid out and drawn from the next frame on, what it destroys goes at the
// end of this frame, and a scene it loads completes in a later frame, as from anywhere else.

inline constexpr int kStageCount = static_cast<int>(Stage::EndOfFrame) + 1;

struct WorldOptions {
  std::filesystem::path assetsRoot = "assets";
  float fixedDeltaTime = 0.02f;
  /// The most entities one scene or prefab file may expand to, its prefab instances counted with
  /// all they hold: a fan-out of prefabs holding copies of prefabs is refused before it is built.
  uint64_t levelEntityLimit = 1'000'000;
};

/// Per-world state of an engine service (physics world, tween manager, input system). A service
/// is made on first use by World::GetService and lives until the world ends, after every entity
/// and asset is gone, so components can still reach it from OnDisable and OnDestroy.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world running now (see the top of this file for who may use it).
  static World& Current();
  static World* TryCurrent() { return current_; }

  /// Runs one frame; `realElapsedSeconds` is the real time since the previous frame.
  void Step(double realElapsedSeconds);
  TimeState& Time() { return time_; }
  /// Whether a Step is running; work asked for between frames is due in the next one.
  bool InFrame() const { return inFrame_; }

  /// Calls `hook` each time `stage` runs (see Stage for when each one runs, and when it does not),
  /// on the world's thread, after the world's own calls of that stage and after the hooks added to
  /// it before. A hook added while its stage runs is first called the next time; one removed is not
  /// called again. An error it throws is logged like a component's, and the frame goes on.
  uint64_t AddHook(Stage stage, std::function<void()> hook);
  void RemoveHook(uint64_t id);

  /// A new root entity in `scene` (the active scene when null). It is active at once.
  Entity& CreateEntity(std::string name = "Entity", Scene* scene = nullptr);
  /// Destroys at the end of the frame: OnDisable, then OnDestroy, then the object is gone.
  void Destroy(Object& object);
  void DestroyImmediate(Object& object);
  /// Deep-copies an entity tree with its serialised field values; references inside the tree
  /// point at the copies. The copy's root is a child of `parent` or a root of the active scene.
  Entity& Instantiate(const Entity& original, Transform* parent = nullptr);
  template <class T>
  T& Instantiate(const T& original, Transform* parent = nullptr) {
    return static_cast<T&>(InstantiateComponent(original, parent));
  }
  /// Moves a root entity (or the root of its tree) to the kept-alive scene.
  void DontDestroyOnLoad(Entity& entity);

  /// Every live component of the type (or a derived type), in execution order.
  std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : FindObjectsOfType(TypeOf<T>(), includeInactive)) found.push_back(static_cast<T*>(c));
    return found;
  }
  template <class T>
  T* FindObjectOfType() const {
    auto all = FindObjectsOfType(TypeOf<T>());
    return all.empty() ? nullptr : static_cast<T*>(all.front());
  }

  SceneManager& Scenes() { return *scenes_; }
  AssetRegistry& Assets() { return *assets_; }
  RoutineScheduler& Routines() { return *routines_; }
  const std::filesystem::path& AssetsRoot() const { return options_.assetsRoot; }
  uint64_t LevelEntityLimit() const { return options_.levelEntityLimit; }

  /// The world's instance of service T (constructed from the world on first use).
  template <class T>
  T& GetService() {
    static_assert(std::is_base_of_v<WorldService, T>);
    for (auto& [key, service] : services_)
      if (key == TypeKey<T>()) return static_cast<T&>(*service);
    auto service = std::make_unique<T>(*this);
    T& made = *service;
    services_.emplace_back(TypeKey<T>(), std::move(service));
    return made;
  }
  /// The world's instance of service T, or null when none was made yet (for readers that have
  /// nothing to do without one).
  template <class T>
  T* FindService() {
    static_assert(std::is_base_of_v<WorldService, T>);
    for (auto& [key, service] : services_)
      if (key == TypeKey<T>()) return static_cast<T*>(service.get());
    return nullptr;
  }

  /// Calls OnDrawGizmos on every live component whose type overrides it, in execution order. The
  /// debug-drawing service calls it while gizmos are recorded; errors are logged like any call's.
  /// `beforeEach`, when given, runs before each call (the drawing state is reset there, so that
  /// one component's colour or matrix never leaks into the next one's drawing).
  void DrawGizmos(const std::function<void()>& beforeEach = {});

  /// Changes whenever a component becomes live or stops being live, or an entity changes parent or
  /// place among its siblings: what keeps a flattened copy of part of the tree (the UI's canvases)
  /// rebuilds it only when this moved.
  uint64_t HierarchyVersion() const { return hierarchyVersion_; }

 private:
  // What entities, components and the level builder work on (world_internal.h).
  friend class WorldInternals;

  Component& InstantiateComponent(const Component& original, Transform* parent);
  void RunStage(Stage stage);
  void RunHooks(Stage stage);

  static World* current_;
  WorldOptions options_;
  TimeState time_;
  FrameClock frameClock_;
  bool inFrame_ = false;
  uint64_t hierarchyVersion_ = 0;
  // A hook's call lives on the heap so that it stays where it is while hooks are added during a
  // walk; one removed during a walk is only marked, and erased when the walk is over.
  struct HookCall {
    std::function<void()> call;
    bool removed = false;
  };
  struct Hook {
    uint64_t id;
    std::unique_ptr<HookCall> call;
  };
  std::array<std::vector<Hook>, kStageCount> hooks_;  // by stage, in the order added
  std::vector<HookCall*> dueHooks_;                   // the walk's list, kept so that a frame allocates nothing
  int hookWalks_ = 0;
  uint64_t nextHookId_ = 0;
  std::unique_ptr<WorldInternals> internals_;
  std::unique_ptr<AssetRegistry> assets_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<std::pair<const void*, std::unique_ptr<WorldService>>> services_;  // in creation order
};

}  // namespace Engine
