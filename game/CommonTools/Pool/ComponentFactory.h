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
  explicit ComponentFactory(std::string name = "Component") : _name(std::move(name)) {}

  T* Create() override {
    Engine::Entity& entity = Engine::World::Current().CreateEntity(_name + std::to_string(_index++));
    return &entity.AddComponent<T>();
  }

 private:
  const std::string _name;
  int _index = 0;
};

}  // namespace Tarnwick::CommonTools::Pool
