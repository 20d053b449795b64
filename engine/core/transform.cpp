/*
 * Converts between an entity's stored local placement and world space, and edits the parent-child
 * tree those conversions walk. World reads recurse or loop up through parent_, and nothing is
 * cached, so changing an ancestor needs no invalidation below it. World setters run the other way:
 * they turn the world value into the parent's space and store only the local one. Reparenting
 * builds on both, reading world values through the old parent and writing them back through the
 * new one.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world_internal.h"

namespace Engine {

Vector3 Transform::GetPosition() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 position) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::GetRotation() const { return parent_ ? parent_->GetRotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is parent * local, so the parent's inverse goes on the left to cancel it.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->GetRotation()) * rotation : rotation;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // Multiplying on the right turns about the entity's own axes; the world case multiplies the
  // world rotation on the left, then converts back to local.
  if (relativeTo == Space::Self)
    localRotation_ = localRotation_ * turn;
  else
    SetRotation(turn * GetRotation());
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self)
    localRotation_ = localRotation_ * turn;
  else
    SetRotation(turn * GetRotation());
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
  // A Self offset is only rotated, not scaled, so moving by 1 covers one world unit even on an
  // entity scaled by 2.
  SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  const Vector3 forward = target - GetPosition();
  // The limit is on the squared length: a target nearer than about 1e-6 units gives no usable
  // direction, and the rotation stays as it was.
  if (forward.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then move. With scale 2, no rotation and position (1,0,0), the local point
  // (3,0,0) becomes (7,0,0).
  const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes the steps of TransformPoint in reverse, outermost ancestor first: (7,0,0) becomes (7 -
  // 1) / 2 = 3 on x.
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to zero can't be inverted; it yields 0 rather than infinity or NaN.
  auto divide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y), divide(unrotated.z, localScale_.z)};
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(GetRotation()) * world; }

// Like TransformPoint without the positions: scale and rotation apply at each level.
Vector3 Transform::TransformVector(Vector3 local) const {
  const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Transform& Transform::GetRoot() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so a transform counts as a child of itself; SetParent
  // relies on that to refuse self-parenting.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Can't make '" + GetEntity().GetName() + "' a child of its own descendant", GetEntity().GetName());
    return;
  }
  // World values and the scene must be read before parent_ changes, as they depend on the old
  // chain.
  const Vector3 position = GetPosition();
  const Quaternion rotation = GetRotation();
  const Vector3 scale = LossyScale();
  Entity& entity = GetEntity();
  Scene* scene = entity.GetScene();
  if (parent_)
    std::erase(parent_->children_, this);
  else if (scene)
    std::erase(scene->roots_, &entity);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // These setters convert through parent_, so they run only once it names the new parent.
    SetPosition(position);
    SetRotation(rotation);
    const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3::One();
    auto divide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    // A world scale of 6 under a parent scale of 2 is stored as 3.
    localScale_ = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
  }
  WorldInternals::Of(entity.GetWorld()).OnParentChanged(entity, scene);
}

// An empty path returns this transform. For "Body/Head" the first pass matches "Body" and leaves
// "Head". Only the first child of a matching name is followed, with no backtracking to a later
// namesake.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : at->children_)
      if (child->GetEntity().GetName() == name) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

size_t Transform::GetSiblingIndex() const {
  if (!parent_) {
    const Scene* scene = GetEntity().GetScene();
    if (!scene) return 0;
    const auto& roots = scene->GetRootEntities();
    return static_cast<size_t>(std::find(roots.begin(), roots.end(), &GetEntity()) - roots.begin());
  }
  return static_cast<size_t>(std::find(parent_->children_.begin(), parent_->children_.end(), this) -
                             parent_->children_.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  // The index is clamped after the removal: in [A, B, C], moving A to 5 clamps to 2 and gives [B,
  // C, A].
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
  WorldInternals::Of(GetWorld()).NoteHierarchyChanged();
}

/// The local position and scale are reflected so that clips bind them ("localScale.x"); level
/// data, the level writer and Instantiate still treat the Transform through the entity's own
/// "transform" member and never through these fields. The rotation is not: a quaternion's parts
/// are no curve's to drive one by one.
struct TransformFields {
  // Transform befriends this struct, so its private members can be named here and handed to the
  // reflection below.
  static constexpr auto kLocalPosition = &Transform::localPosition_;
  static constexpr auto kLocalScale = &Transform::localScale_;
};

ENGINE_REFLECT(Engine::Transform, Engine::Component) {
  type.Field("localPosition", TransformFields::kLocalPosition);
  type.Field("localScale", TransformFields::kLocalScale);
}

}  // namespace Engine
