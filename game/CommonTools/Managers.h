#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace Tarnwick::CommonTools {

/// The managers in charge in a world, one per type: the life cycle, the transitions, analytics,
/// the settings, the connection tester, the meta loader. Each is held by a Ref, so a manager that
/// has been destroyed reads as missing, as any other reference does, and a world's managers end
/// with it.
class Managers : public Engine::WorldService {
 public:
  explicit Managers(Engine::World& world) : world_(world) {}

  static Managers& Of(Engine::World& world) { return world.GetService<Managers>(); }

  /// Called in the manager's Awake: puts `manager` in charge of its type T unless a live T is in
  /// charge already. Then the newcomer leaves: its entity is destroyed at the end of the frame,
  /// the one in charge stays, and the result is false. True for the manager in charge.
  template <class T>
  bool Claim(T& manager) {
    return Claim(Engine::TypeKey<T>(), manager);
  }

  /// The T in charge; null when none has claimed, or the one that had is destroyed.
  template <class T>
  T* Get() const {
    return static_cast<T*>(Get(Engine::TypeKey<T>()));
  }
  /// Whether `manager` is the T in charge: a newcomer that left is not, until the end of the
  /// frame that destroys it.
  template <class T>
  bool IsInCharge(const T& manager) const {
    return Get<T>() == &manager;
  }

 private:
  bool Claim(const void* type, Engine::Component& manager);
  Engine::Component* Get(const void* type) const;

  Engine::World& world_;
  // A handful of types: a list searched in order is all it takes.
  std::vector<std::pair<const void*, Engine::Ref<Engine::Component>>> inCharge_;
};

}  // namespace Tarnwick::CommonTools
