#pragma once
// Transform: the placement of an entity, relative to its parent. Every entity has exactly one, as
// its first component. World values are derived from the parent chain when asked for.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

enum class Space { World = 0, Self = 1 };

class Transform final : public Component {
 public:
  Vector3 GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Quaternion GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation; }
  Vector3 GetLocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }
  Vector3 GetLocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }

  Vector3 GetPosition() const;
  void SetPosition(Vector3 position);
  Quaternion GetRotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  /// Product of the local scales up the chain (exact without rotated non-uniform parents).
  Vector3 LossyScale() const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 Right() const { return GetRotation() * Vector3::Right(); }
  Vector3 Up() const { return GetRotation() * Vector3::Up(); }
  Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
  /// Turns the entity so that its forward axis is `forward` (world), keeping up as near as can be.
  void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward, Vector3::Up())); }

  /// Rotates by `degrees` about `axis`, taken in world axes or the entity's own.
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  /// Rotates by Euler angles (z, then x, then y), in world axes or the entity's own.
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void Translate(Vector3 offset, Space relativeTo = Space::Self);
  /// Points the forward axis at `target` with the up axis towards `worldUp`.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.GetPosition(), worldUp); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const;
  Vector3 TransformVector(Vector3 local) const;

  Transform* GetParent() const { return parent_; }
  Transform& GetRoot();
  /// Moves the entity under `parent` (nullptr: a root of its scene). With `worldPositionStays`
  /// the world placement is kept and the local values change; otherwise the local values are kept.
  /// Reparenting may change whether the entity is active in the hierarchy, with the call points
  /// that follows. A parent inside this transform's own subtree is refused (logged).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(size_t index) const { return *children_.at(index); }
  const std::vector<Transform*>& Children() const { return children_; }
  /// Finds a descendant by a slash-separated path of names ("Body/Head").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);

 private:
  friend class Entity;
  friend class WorldInternals;
  friend struct TransformFields;  // the reflection (transform.cpp) names the local values
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace Engine
