#pragma once
// Component: a behaviour attached to an entity. The engine calls it at fixed points of each frame
// (see world.h for the order). A component is *live* while it is enabled and its entity is active
// in the hierarchy of a loaded scene; Update, FixedUpdate and LateUpdate reach live components of
// types that override them, and no others.

#include <functional>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Engine {

class Collider;
class Entity;
class Transform;
class World;

class Component : public Object {
 public:
  Entity& GetEntity() const { return *entity_; }
  Transform& GetTransform() const;
  /// The world of the component's entity: what engine code reaches services through.
  World& GetWorld() const;

  bool IsEnabled() const { return enabled_; }
  /// Enabling a component on an active entity calls OnEnable at once; disabling calls OnDisable.
  void SetEnabled(bool enabled);
  /// Enabled and on an entity active in the hierarchy.
  bool IsLive() const { return live_; }
  /// The creation order: with the type's execution order, where the component stands in
  /// execution order (lists kept outside the world sort by both).
  uint64_t Sequence() const { return sequence_; }

  /// Starts a routine owned by this component; it runs at once until its first wait. Routines stop
  /// when the entity is deactivated or destroyed. Starting one on an inactive entity logs an error.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Calls a reflected method of that name, taking no argument, on every component of the entity.
  void SendMessage(std::string_view method) const;

  // Call points. Each is called only as world.h describes; the defaults do nothing. The per-frame
  // ones are defined out of line, so that the dispatch loop is a plain virtual call rather than a
  // speculative comparison with an empty default that live components never have.
  /// Asynchronous scene loads only, on a worker thread: once the component's fields are read and
  /// before its scene wakes, so that work its Awake would do in the frame the scene wakes (baking a
  /// path) is done already. It may change the component's own members and read its entity's tree
  /// and transforms, which nothing else touches until the wake; nothing else. Not called for
  /// synchronous loads, prefabs or components added in code.
  virtual void PrepareBeforeWake() {}
  /// Once, the first time the entity is active in the hierarchy (also when the component is disabled).
  virtual void Awake() {}
  /// Each time the component becomes live.
  virtual void OnEnable() {}
  /// Once, before the first Update, only while live.
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  /// Each time the component stops being live (and before OnDestroy when destroyed while live).
  virtual void OnDisable() {}
  /// When destroyed, if Awake was called.
  virtual void OnDestroy() {}
  /// When the debug overlay records gizmos (once a frame while it is on), on live components of
  /// types that override it. Draw with the debug-drawing service; change nothing else.
  virtual void OnDrawGizmos() {}
  /// Trigger reports of the physics service: on every component of both entities involved.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 protected:
  Component() = default;

 private:
  friend class WorldInternals;
  friend class LevelBuild;
  Entity* entity_ = nullptr;
  uint64_t sequence_ = 0;  // creation order, the tie-break of the execution order
  bool enabled_ = true;
  bool live_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;
};

}  // namespace Engine
