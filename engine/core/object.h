#pragma once
// Every engine object (entity, component, data asset) derives from Object and is known to the
// object registry, which is what lets a Ref<T> tell that its target is gone.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class TypeInfo;

/// Identity of a live object: a slot of the registry and the generation the slot had when the
/// object took it. A destroyed object's slot changes generation, so old ids stop resolving.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names an object
  friend bool operator==(ObjectId, ObjectId) = default;
  /// Both halves as one word, for maps and orderings of ids.
  uint64_t Key() const { return uint64_t{index} << 32 | generation; }
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  ObjectId GetId() const { return id_; }

  /// The reflected type of the object's most derived class.
  const TypeInfo& GetType() const { return *type_; }

 protected:
  Object();

 private:
  friend class TypeInfo;
  std::string name_;
  ObjectId id_;
  const TypeInfo* type_ = nullptr;
};

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The registry's slots, readable inline: every Ref dereference goes through FindObject.
extern const ObjectSlot* objectSlots;
extern uint32_t objectSlotCount;
}  // namespace detail

/// Looks up a live object by id; nullptr once it has been destroyed.
inline Object* FindObject(ObjectId id) {
  if (id.index >= detail::objectSlotCount) return nullptr;
  const detail::ObjectSlot& slot = detail::objectSlots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

/// Number of live objects (tests use it to find leaks of engine objects).
size_t LiveObjectCount();

}  // namespace Engine

template <>
struct std::hash<Engine::ObjectId> {
  size_t operator()(Engine::ObjectId id) const noexcept { return std::hash<uint64_t>{}(id.Key()); }
};
