/*
 * Frees the coroutine frame a Routine owns, and links an awaited routine to its awaiter's promise,
 * where the scheduler finds it.
 */
#include "engine/core/routine.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle outer) noexcept {
  outer.promise().inner = handle_;
  outer.promise().wait = Wait{WaitKind::Routine};
}

void Routine::await_resume() {}

}  // namespace Engine
