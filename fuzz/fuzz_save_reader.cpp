// The save reader on any bytes: the first byte picks the values read, in turn, from the rest;
// every read either gives a value or an end-of-stream error, never reads out of bounds and never
// allocates more than the data holds. A saved object loads from the same bytes or is left as it
// was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/CommonTools/SaveSystem/PersistableObject.h"

using Tarnwick::CommonTools::SaveSystem::EndOfStreamError;
using Tarnwick::CommonTools::SaveSystem::GameDataReader;
using Tarnwick::CommonTools::SaveSystem::PersistableObject;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  uint8_t plan = data[0];
  GameDataReader reader(bytes, plan);
  try {
    for (int i = 0; i < 64; ++i, plan = static_cast<uint8_t>(plan * 31 + 7)) {
      switch (plan % 6) {
        case 0:
          (void)reader.ReadInt();
          break;
        case 1:
          (void)reader.ReadFloat();
          break;
        case 2:
          if (reader.ReadString().size() > bytes.size()) std::abort();
          break;
        case 3:
          (void)reader.ReadVector3();
          break;
        case 4:
          (void)reader.ReadQuaternion();
          break;
        case 5:
          (void)reader.ReadColor();
          break;
      }
    }
  } catch (const EndOfStreamError&) {
  }

  // Never destroyed: a fuzzer ends by exiting, after the object registry a world's end needs.
  static Engine::World& world = *new Engine::World();
  static PersistableObject& object = world.CreateEntity("Saved").AddComponent<PersistableObject>();
  object.GetTransform().SetLocalPosition({});
  GameDataReader load(bytes, 0);
  try {
    object.Load(load);
  } catch (const EndOfStreamError&) {
    if (object.GetTransform().GetLocalPosition() != Engine::Vector3{}) std::abort();  // half-loaded
  }
  return 0;
}
