#pragma once

#include <string>

#include "engine/core/entity.h"
#include "engine/core/world.h"
#include "game/CommonTools/Pool/IFactory.h"

namespace Tarnwick::CommonTools::Pool {

/// Makes a new entity with one T for each member, named the base name and a number from 0
/// ("Bullet0", "Bullet1", ...).
template <class T>
class ComponentFactory : public IFactory<T> {
 public:
  explicit ComponentFactory(std::string name = "Component") : name_(std::move(name)) {}

  T* Create() override {
    Engine::Entity& entity = Engine::World::Current().CreateEntity(name_ + std::to_string(index_++));
    return &entity.AddComponent<T>();
  }

 private:
  const std::string name_;
  int index_ = 0;
};

}  // namespace Tarnwick::CommonTools::Pool
