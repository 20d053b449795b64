#pragma once
// Entity: a node of the scene graph with a name, a layer (0..31), an active flag, a transform and
// components. The world owns entities; an entity owns its components.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"

namespace Engine {

class Scene;
class World;

class Entity final : public Object {
 public:
  /// The world that made the entity and owns it.
  World& GetWorld() const { return *world_; }
  Transform& GetTransform() const { return *transform_; }
  int GetLayer() const { return layer_; }
  /// Layers outside 0..31 are refused (logged) and the layer is kept.
  void SetLayer(int layer);

  bool IsActiveSelf() const { return activeSelf_; }
  /// Its own flag and every ancestor's, and part of a loaded scene (templates never are).
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activation changes call OnEnable / OnDisable (and Awake the first time) on the components of
  /// every entity of the subtree whose activity in the hierarchy changes, parents first.
  void SetActive(bool active);

  /// The scene the entity belongs to; nullptr for templates held by prefab assets.
  Scene* GetScene() const { return scene_; }

  /// Adds a component; on an entity active in the hierarchy it gets Awake and OnEnable at once.
  Component& AddComponent(const TypeInfo& type);
  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(TypeOf<T>()));
  }

  /// The first component of the type (or a derived type) on this entity.
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(GetComponent(TypeOf<T>()));
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (c->GetType().IsA(TypeOf<T>())) found.push_back(static_cast<T*>(c.get()));
    return found;
  }
  /// Depth first, self first; inactive entities are skipped unless `includeInactive`.
  Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(GetComponentInChildren(TypeOf<T>(), includeInactive));
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(TypeOf<T>(), includeInactive, [&found](Component& c) { found.push_back(static_cast<T*>(&c)); });
    return found;
  }
  /// Self first, then each ancestor.
  Component* GetComponentInParent(const TypeInfo& type) const;
  template <class T>
  T* GetComponentInParent() const {
    return static_cast<T*>(GetComponentInParent(TypeOf<T>()));
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Calls the reflected method `name` (no argument) on every component that has one.
  void SendMessage(std::string_view name);

  /// The id the entity had in its level-data file; empty for entities made in code.
  const std::string& FileId() const { return fileId_; }

 private:
  friend class WorldInternals;
  friend class LevelBuild;
  Entity();
  void CollectInChildren(const TypeInfo& type, bool includeInactive, const std::function<void(Component&)>& f) const;

  World* world_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::string fileId_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
};

}  // namespace Engine
