#pragma once
// WorldInternals: the part of a World that its entities, components and transforms, Instantiate,
// the scene manager and the level builder work on, kept out of world.h so that the public header
// is the contract alone. It holds every entity of the world (templates included), brings the
// activity of components up to date (Awake, OnEnable, OnDisable, the per-frame call lists, the
// Starts due) and destroys. Only engine/core includes this header.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/call_list.h"
#include "engine/core/world.h"

namespace Engine {

class WorldInternals {
 public:
  static WorldInternals& Of(World& world) { return *world.internals_; }

  explicit WorldInternals(World& world) : world_(world) {}
  WorldInternals(const WorldInternals&) = delete;
  WorldInternals& operator=(const WorldInternals&) = delete;

  // Used by entities, components, transforms, the scene manager and the level builder.
  /// An entity with its Transform, in no scene and not active: the caller attaches it.
  Entity& NewEntity(std::string name);
  /// Puts a root and its subtree in `scene` (none for a template); no call point runs.
  void AttachToScene(Entity& root, Scene* scene);
  /// Brings the activity of a subtree up to date with its flags and scene: components of entities
  /// that became active get Awake (the first time) and OnEnable, in execution order; those of
  /// entities that stopped being active get OnDisable and lose their routines.
  void RefreshActivation(Entity& entity);
  void RefreshActivation(const std::vector<Entity*>& roots);
  /// A new component of `type` on `entity`; Awake and OnEnable at once if the entity is active.
  Component& AddComponent(Entity& entity, const TypeInfo& type);
  void OnEnabledChanged(Component& component);
  void OnParentChanged(Entity& entity, Scene* oldScene);
  void NoteHierarchyChanged() { ++world_.hierarchyVersion_; }

  // The world's side of its public operations (see world.h).
  Entity& CreateEntity(std::string name, Scene* scene);
  Entity& Instantiate(const Entity& original, Transform* parent);
  Component& InstantiateComponent(const Component& original, Transform* parent);
  void DontDestroyOnLoad(Entity& entity);
  std::vector<Component*> FindObjectsOfType(const TypeInfo& type, bool includeInactive) const;
  void Destroy(Object& object);
  void DestroyNow(Object& object);
  void DrawGizmos(const std::function<void()>& beforeEach);

  // The world's own calls of a frame.
  void CallFixedUpdates();
  void RunStarts();
  void CallUpdates();
  void CallLateUpdates();
  /// Deferred destroys, including those the destroyed components ask for.
  void FlushDestroys();
  /// Every entity still standing: the world's teardown, once its scenes are unloaded.
  void DestroyEverything();

 private:
  void Activate(std::vector<Component*> components);
  void BecomeLive(Component& component);
  void BecomeNotLive(Component& component);
  void List(Component& component, bool listed);
  void DestroyEntityNow(Entity& entity);
  void DestroyComponentNow(Component& component);
  template <class F>
  void Call(Component& component, F&& call) const;

  World& world_;
  std::vector<std::unique_ptr<Entity>> entities_;  // every entity of the world, templates included
  std::unordered_map<const Entity*, size_t> entityIndex_;
  CallList updates_, fixedUpdates_, lateUpdates_, gizmos_;
  std::vector<ObjectId> pendingStarts_;
  std::vector<ObjectId> pendingDestroys_;
  uint64_t nextSequence_ = 0;
};

}  // namespace Engine
