/*
 * Writes an entity's local position, rotation and scale as ten floats and reads them back in the
 * same order.
 */
#include "game/CommonTools/SaveSystem/PersistableObject.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace Tarnwick::CommonTools::SaveSystem {

void PersistableObject::Save(GameDataWriter& writer) {
  const Engine::Transform& transform = GetTransform();
  writer.Write(transform.GetLocalPosition());
  writer.Write(transform.GetLocalRotation());
  writer.Write(transform.GetLocalScale());
}

void PersistableObject::Load(GameDataReader& reader) {
  // Each read may throw, so all three come before the first set: with 20 bytes left the position
  // is read, the rotation throws, and the transform is untouched.
  const Engine::Vector3 position = reader.ReadVector3();
  const Engine::Quaternion rotation = reader.ReadQuaternion();
  const Engine::Vector3 scale = reader.ReadVector3();
  Engine::Transform& transform = GetTransform();
  transform.SetLocalPosition(position);
  transform.SetLocalRotation(rotation);
  transform.SetLocalScale(scale);
}

ENGINE_REFLECT(Tarnwick::CommonTools::SaveSystem::PersistableObject, Engine::Component) {}

}  // namespace Tarnwick::CommonTools::SaveSystem
