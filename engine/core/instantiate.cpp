// Instantiate: copies an entity tree field by field through reflection, then points references
// that led into the original tree at the matching copies.

#include <unordered_map>

#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world_internal.h"

namespace Engine {
namespace {

// Both objects must be of the same type, as the field list of the source also locates the fields
// of the target. References are copied as they stand and lead into the original tree until
// Instantiate remaps them.
void CopyFields(const Object& from, Object& to) {
  for (const FieldInfo& field : from.GetType().Fields()) {
    void* source = field.address(const_cast<Object*>(&from));
    field.ops->copy(field.address(&to), source);
  }
}

}  // namespace

Entity& WorldInternals::Instantiate(const Entity& original, Transform* parent) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<const Object*, Object*>> copied;
  std::function<Entity&(const Entity&, Transform*)> copy = [&](const Entity& from, Transform* under) -> Entity& {
    Entity& to = NewEntity(from.GetName());
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    const Transform& ft = from.GetTransform();
    Transform& tt = to.GetTransform();
    tt.localPosition_ = ft.localPosition_;
    tt.localRotation_ = ft.localRotation_;
    tt.localScale_ = ft.localScale_;
    if (under) {
      tt.parent_ = under;
      under->children_.push_back(&tt);
    }
    map[&from] = &to;
    map[&ft] = &tt;
    // Slot 0 is the Transform, which the new entity already has and which was filled by hand
    // above.
    for (size_t i = 1; i < from.components_.size(); ++i) {
      const Component& fc = *from.components_[i];
      auto object = fc.GetType().CreateObject();
      auto* tc = static_cast<Component*>(object.release());
      tc->entity_ = &to;
      tc->enabled_ = fc.enabled_;
      tc->sequence_ = ++nextSequence_;
      to.components_.emplace_back(tc);
      CopyFields(fc, *tc);
      map[&fc] = tc;
      copied.emplace_back(&fc, tc);
    }
    for (const Transform* child : ft.children_) copy(child->GetEntity(), &tt);
    return to;
  };
  // The copy is made without its parent, so that a parent lying inside the original does not gain
  // a child while its list of children is being walked.
  Entity& root = copy(original, nullptr);
  root.SetName(original.GetName() + "(Clone)");
  RemapContext remap(map);
  // This waits until the whole tree is copied: a field of the first child may refer to the second,
  // which has no entry in the map before then.
  for (auto& [from, to] : copied)
    for (const FieldInfo& field : to->GetType().Fields()) field.ops->remap(field.address(to), remap);

  Scene* scene = parent ? parent->GetEntity().scene_ : &world_.Scenes().GetActiveScene();
  if (parent) {
    Transform& rt = root.GetTransform();
    // Taken before the parent is set, then applied as world values: a template at x = 1 under an
    // unrotated, unscaled parent at x = 10 stays at world x = 1, so its local x becomes -9.
    const Vector3 position = rt.localPosition_;
    const Quaternion rotation = rt.localRotation_;
    rt.parent_ = parent;
    parent->children_.push_back(&rt);
    // The template's own placement is kept in world space, as when a prefab is dropped under a parent.
    rt.SetPosition(position);
    rt.SetRotation(rotation);
  }
  AttachToScene(root, scene);
  RefreshActivation(root);
  return root;
}

Component& WorldInternals::InstantiateComponent(const Component& original, Transform* parent) {
  const Entity& entity = original.GetEntity();
  // The copy appends its components in the original's order, so the position found here picks out
  // the matching one. The search relies on the component being in its entity's list.
  size_t index = 0;
  while (entity.components_[index].get() != &original) ++index;
  Entity& copy = Instantiate(entity, parent);
  return *copy.components_[index];
}

}  // namespace Engine
