#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace Engine {
namespace {

using Slot = detail::ObjectSlot;

// Process-wide: ids stay unique across worlds, so a handle kept past a world never resolves to an
// object of a later one.
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero id never resolves
  std::vector<uint32_t> free;
  size_t live = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

void Publish(const Registry& r) {
  detail::objectSlots = r.slots.data();
  detail::objectSlotCount = static_cast<uint32_t>(r.slots.size());
}

}  // namespace

namespace detail {
const ObjectSlot* objectSlots = nullptr;
uint32_t objectSlotCount = 0;
}  // namespace detail

Object::Object() {
  Registry& r = TheRegistry();
  uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
    Publish(r);
  }
  r.slots[index].object = this;
  id_ = {index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() {
  Registry& r = TheRegistry();
  Slot& slot = r.slots[id_.index];
  assert(slot.object == this);
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  r.free.push_back(id_.index);
  --r.live;
}

size_t LiveObjectCount() { return TheRegistry().live; }

}  // namespace Engine
