#pragma once

#include <optional>
#include <string>

namespace Engine::Testing {

/// Sets or unsets an environment variable for the life of the object; the value it had before
/// (or its absence) comes back when the object goes.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  /// Changes the value while the object lives; the destructor still restores the first one.
  void Set(const std::string& value);

 private:
  void Apply(const std::optional<std::string>& value) const;

  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace Engine::Testing
