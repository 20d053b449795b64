#pragma once

#include <memory>
#include <vector>

#include "game/CommonTools/Pool/IFactory.h"

namespace Tarnwick::CommonTools::Pool {

/// Makes plain objects with their default constructor; the factory owns what it made.
template <class T>
class Factory : public IFactory<T> {
 public:
  T* Create() override { return made_.emplace_back(std::make_unique<T>()).get(); }

 private:
  std::vector<std::unique_ptr<T>> made_;
};

}  // namespace Tarnwick::CommonTools::Pool
