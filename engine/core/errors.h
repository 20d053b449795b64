#pragma once
// Authoring errors at run time: a missing reference used, or an operation the level data called
// in a way it cannot be done. They end the current call; the engine catches them at the call-point
// boundary, logs one line naming the entity, component and field, and the frame goes on.

#include <stdexcept>
#include <string>

namespace Engine {

class AuthoringError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Thrown when a missing reference is used. `reference` is the address of the handle that was
/// used, so the boundary can name the field that holds it.
class NullReferenceError : public AuthoringError {
 public:
  explicit NullReferenceError(const void* reference, std::string what = "missing reference used")
      : AuthoringError(std::move(what)), reference_(reference) {}
  const void* Reference() const { return reference_; }

 private:
  const void* reference_;
};

}  // namespace Engine
