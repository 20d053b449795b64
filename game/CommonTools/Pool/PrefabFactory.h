#pragma once

#include <string>

#include "engine/core/entity.h"
#include "engine/core/world.h"
#include "game/CommonTools/Pool/IFactory.h"

namespace Tarnwick::CommonTools::Pool {

/// Makes a copy of a template entity for each member, named the base name (by default the
/// template's own) and a number from 0 ("Coin0", "Coin1", ...), and hands out its T: null when
/// the template has none.
template <class T>
class PrefabFactory : public IFactory<T> {
 public:
  explicit PrefabFactory(const Engine::Entity& prefab) : PrefabFactory(prefab, prefab.GetName()) {}
  PrefabFactory(const Engine::Entity& prefab, std::string name) : prefab_(prefab), name_(std::move(name)) {}

  T* Create() override {
    Engine::Entity& copy = prefab_.GetWorld().Instantiate(prefab_);
    copy.SetName(name_ + std::to_string(index_++));
    return copy.GetComponent<T>();
  }

 private:
  const Engine::Entity& prefab_;
  const std::string name_;
  int index_ = 0;
};

}  // namespace Tarnwick::CommonTools::Pool
