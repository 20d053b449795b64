#pragma once
// World: one running engine. It owns the entities, the scenes, the asset registry and the
// routines, and makes every call of a frame, in this order (Step):
//
//  1. Time: delta = min(real elapsed, maximum delta) x time scale; unscaled and smoothed beside it.
//  2. Fixed steps while the fixed clock is behind the frame clock: FixedUpdate, then the FixedStep
//     hooks (fixed-step timers and tweens, physics, trigger reports), then routines waiting for a
//     fixed step.
//  3. Input hooks.
//  4. Start, for components that became live since the last one, in execution order.
//  5. Update; then routines whose wait is over; then completed asynchronous scene loads.
//  6. Animation hooks, then Tweens hooks.
//  7. LateUpdate.
//  8. Render hooks (windowed runs only register one).
//  9. End of frame: deferred destroys, then routines waiting for the end of the frame.
//
// Exactly one world is current at a time (World::Current); the engine's free functions (Time::,
// Input::, Debug::, FindObject) act on it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/call_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace Engine {

class AssetRegistry;
class RoutineScheduler;
class SceneManager;

struct WorldOptions {
  std::filesystem::path assetsRoot = "assets";
  float fixedDeltaTime = 0.02f;
  /// The most entities one scene or prefab file may expand to, its prefab instances counted with
  /// all they hold: a fan-out of prefabs holding copies of prefabs is refused before it is built.
  uint64_t levelEntityLimit = 1'000'000;
};

enum class FramePhase { FixedStep, Input, Animation, Tweens, Render };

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

  static World& Current();
  static World* TryCurrent() { return current_; }

  /// Runs one frame; `realElapsedSeconds` is the real time since the previous frame.
  void Step(double realElapsedSeconds);
  TimeState& Time() { return time_; }
  /// Whether a Step is running; work asked for between frames is due in the next one.
  bool InFrame() const { return inFrame_; }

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

  /// Calls OnDrawGizmos on every live component whose type overrides it, in execution order. The
  /// debug-drawing service calls it while gizmos are recorded; errors are logged like any call's.
  /// `beforeEach`, when given, runs before each call (the drawing state is reset there, so that
  /// one component's colour or matrix never leaks into the next one's drawing).
  void DrawGizmos(const std::function<void()>& beforeEach = {});

  /// The world's instance of service T, or null when none was made yet (for readers that have
  /// nothing to do without one).
  template <class T>
  T* FindService() {
    static_assert(std::is_base_of_v<WorldService, T>);
    for (auto& [key, service] : services_)
      if (key == TypeKey<T>()) return static_cast<T*>(service.get());
    return nullptr;
  }

  /// Registers an engine service's per-frame work; hooks of a phase run in `priority` order.
  uint64_t AddHook(FramePhase phase, std::function<void()> hook, int priority = 0);
  void RemoveHook(uint64_t id);

  /// Changes whenever a component becomes live or stops being live, or an entity changes parent or
  /// place among its siblings: what keeps a flattened copy of part of the tree (the UI's canvases)
  /// rebuilds it only when this moved.
  uint64_t HierarchyVersion() const { return hierarchyVersion_; }
  void NoteHierarchyChanged() { ++hierarchyVersion_; }

  /// Reports an exception thrown by a call into `subject` (see GuardedCall): one error line naming
  /// the entity, the component, the method when one is given (a listener set in level data) and,
  /// for a missing reference, the field.
  void ReportCallError(const Object* subject, const std::exception& error, std::string_view method = {}) const;

  // Used by entities, components and the level builder.
  Entity& NewEntity(std::string name);
  void AttachToScene(Entity& root, Scene* scene);
  /// Brings the activity of a subtree up to date with its flags and scene: components of entities
  /// that became active get Awake (the first time) and OnEnable, in execution order; those of
  /// entities that stopped being active get OnDisable and lose their routines.
  void RefreshActivation(Entity& entity);
  void RefreshActivation(const std::vector<Entity*>& roots);
  void OnComponentAdded(Component& component);
  void OnEnabledChanged(Component& component);
  void OnParentChanged(Entity& entity, Scene* oldScene);

 private:
  Component& InstantiateComponent(const Component& original, Transform* parent);
  void Activate(std::vector<Component*> components);
  void BecomeLive(Component& component);
  void BecomeNotLive(Component& component);
  void List(Component& component, bool listed);
  void RunStarts();
  void DestroyNow(Object& object);
  void DestroyEntityNow(Entity& entity);
  void DestroyComponentNow(Component& component);
  void FlushDestroys();
  void RunHooks(FramePhase phase);
  template <class F>
  void Call(Component& component, F&& call) const;

  static World* current_;
  WorldOptions options_;
  TimeState time_;
  FrameClock frameClock_;
  bool inFrame_ = false;
  std::vector<std::unique_ptr<Entity>> entities_;  // every entity of the world, templates included
  std::unordered_map<const Entity*, size_t> entityIndex_;
  CallList updates_, fixedUpdates_, lateUpdates_, gizmos_;
  std::vector<ObjectId> pendingStarts_;
  std::vector<ObjectId> pendingDestroys_;
  // A hook's call lives on the heap so that it stays where it is while hooks are added during a
  // walk; one removed during a walk is only marked, and erased when the walk is over.
  struct HookCall {
    std::function<void()> call;
    bool removed = false;
  };
  struct Hook {
    uint64_t id;
    FramePhase phase;
    int priority;
    std::unique_ptr<HookCall> call;
  };
  std::vector<Hook> hooks_;
  std::vector<HookCall*> dueHooks_;  // the walk's list, kept so that a frame allocates nothing
  int hookWalks_ = 0;
  uint64_t nextHookId_ = 0;
  uint64_t nextSequence_ = 0;
  uint64_t hierarchyVersion_ = 0;
  std::unique_ptr<AssetRegistry> assets_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<std::pair<const void*, std::unique_ptr<WorldService>>> services_;  // in creation order
};

}  // namespace Engine
