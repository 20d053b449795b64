#pragma once

namespace Tarnwick::CommonTools::Pool {

/// A source of new members for a pool.
template <class T>
class IFactory {
 public:
  virtual ~IFactory() = default;
  /// A new T, or null when none could be made.
  virtual T* Create() = 0;
};

/// Called once on a member right after the pool made it.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

/// Called on a member each time it is given back to the pool.
class IResettable {
 public:
  virtual ~IResettable() = default;
  virtual void Reset() = 0;
};

}  // namespace Tarnwick::CommonTools::Pool
