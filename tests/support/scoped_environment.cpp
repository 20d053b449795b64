/*
 * Overrides one environment variable and puts its earlier state back, an empty optional standing
 * for a variable that was not set.
 */
#include "tests/support/scoped_environment.h"

#include <stdlib.h>

#include <cstdlib>

namespace Engine::Testing {

ScopedEnvironment::ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
  // Copied before the change, which may invalidate the pointer getenv returned.
  if (const char* old = std::getenv(name)) old_ = old;
  Apply(value);
}

ScopedEnvironment::~ScopedEnvironment() { Apply(old_); }

void ScopedEnvironment::Set(const std::string& value) { Apply(value); }

void ScopedEnvironment::Apply(const std::optional<std::string>& value) const {
  if (value) {
    ::setenv(name_, value->c_str(), 1);
  } else {
    ::unsetenv(name_);
  }
}

}  // namespace Engine::Testing
