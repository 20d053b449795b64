/*
 * Changes an entity's layer and active flag, and finds or messages components through its own list
 * and the transform tree. Activation and component creation go through WorldInternals, while the
 * searches read the component list directly and accept derived types through IsA. The reflection
 * blocks at the end register methods that can then be found by name.
 */
#include "engine/core/entity.h"

#include "engine/base/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world_internal.h"

namespace Engine {

Entity::Entity() = default;

void Entity::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A layer must be between 0 and 31, not " + std::to_string(layer), GetName());
    return;
  }
  layer_ = layer;
}

void Entity::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  WorldInternals::Of(*world_).RefreshActivation(*this);
}

Component& Entity::AddComponent(const TypeInfo& type) {
  assert(type.Kind() == TypeKind::Component && !type.IsAbstract() && &type != &TypeOf<Transform>());
  return WorldInternals::Of(*world_).AddComponent(*this, type);
}

Component* Entity::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->GetType().IsA(type)) return c.get();
  return nullptr;
}

void Entity::CollectInChildren(const TypeInfo& type, bool includeInactive,
                               const std::function<void(Component&)>& f) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (c->GetType().IsA(type)) f(*c);
  for (Transform* child : transform_->Children()) child->GetEntity().CollectInChildren(type, includeInactive, f);
}

Component* Entity::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  Component* found = nullptr;
  // Depth first, self first: the first match in that order wins.
  std::vector<const Entity*> stack{this};
  while (!stack.empty() && !found) {
    const Entity* e = stack.back();
    stack.pop_back();
    // Skipping here also drops the whole subtree, since nothing below an inactive entity can be
    // active in the hierarchy.
    if (!includeInactive && !e->activeInHierarchy_) continue;
    found = e->GetComponent(type);
    const auto& children = e->transform_->Children();
    // Pushed in reverse because the stack pops the last one first: children A, B go on as B, A, so
    // A and its subtree are searched before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetEntity());
  }
  return found;
}

Component* Entity::GetComponentInParent(const TypeInfo& type) const {
  for (const Transform* t = transform_; t; t = t->GetParent())
    if (Component* c = t->GetEntity().GetComponent(type)) return c;
  return nullptr;
}

void Entity::SendMessage(std::string_view name) {
  // A called method may add or destroy components, which would break a walk over the list itself.
  // The ids are copied first and each is looked up again just before its call, so a destroyed
  // component is skipped and one added meanwhile is not called.
  std::vector<ObjectId> ids;
  for (const auto& c : components_) ids.push_back(c->GetId());
  for (ObjectId id : ids) {
    Object* c = FindObject(id);
    if (!c) continue;
    const MethodInfo* method = c->GetType().FindMethod(name);
    if (method && method->parameters.empty()) method->invoke(*c, {});
  }
}

ENGINE_REFLECT(Engine::Object, void) {}

ENGINE_REFLECT(Engine::Entity, Engine::Object) {
  type.Method("SetActive", &Entity::SetActive);
  type.Method("SetLayer", &Entity::SetLayer);
}

ENGINE_REFLECT(Engine::Component, Engine::Object) { type.Method("SetEnabled", &Component::SetEnabled); }

ENGINE_REFLECT(Engine::Asset, Engine::Object) {}

}  // namespace Engine
