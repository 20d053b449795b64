#pragma once

#include <algorithm>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/errors.h"
#include "engine/core/transform.h"
#include "game/CommonTools/Pool/IFactory.h"

namespace Tarnwick::CommonTools::Pool {

/// Reusable components: Allocate hands out the first free member in the order they were made, or
/// makes a new one through the factory (the pool grows without limit); Release resets a member
/// and frees it. Every member is a child of the container, initialised once when made, and never
/// destroyed by the pool: members live as long as their entities, so a pool lives no longer than
/// its container.
template <class T>
requires std::is_base_of_v<IResettable, T> && std::is_base_of_v<IInitializable, T>
class Pool {
 public:
  Pool(IFactory<T>& factory, int initialAllocation, Engine::Transform& container)
      : factory_(factory), container_(container) {
    for (int i = 0; i < initialAllocation; ++i) Create();
  }

  T& Allocate() {
    const auto free = std::find_if(Members.begin(), Members.end(), [this](T* m) { return !Unavailable.contains(m); });
    T& member = free != Members.end() ? **free : Create();
    Unavailable.insert(&member);
    return member;
  }

  /// Resets `member` and frees it; a member given back twice is reset twice.
  void Release(T& member) {
    member.Reset();
    Unavailable.erase(&member);
  }

  std::vector<T*> Members;
  std::unordered_set<T*> Unavailable;

 private:
  T& Create() {
    T* made = factory_.Create();
    if (!made)
      throw Engine::NullReferenceError(&factory_,
                                       "the pool's factory made no member (a template without the component?)");
    made->GetTransform().SetParent(&container_);
    made->Initialize();
    Members.push_back(made);
    return *made;
  }

  IFactory<T>& factory_;
  Engine::Transform& container_;
};

}  // namespace Tarnwick::CommonTools::Pool
