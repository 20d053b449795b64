#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine on the main thread.
//
//   Routine Blink(Light& light) {
//     for (;;) { light.Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   StartRoutine(Blink(light));
//
// A routine can wait for the next frame, scaled or real seconds, the next fixed step, the end of
// the frame, a predicate, an asynchronous operation or another routine (which then runs inside it).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class AsyncOperation;

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, FixedStep, EndOfFrame, Predicate, Operation, Routine };

/// What a suspended routine waits for; filled in by the awaitables below.
struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;  // how long the seconds waits last
  // Where they end on their clock: the scheduler sets it when the routine suspends, from the
  // clocks of the routine's own world.
  double until = 0;
  std::function<bool()> predicate;  // true when the wait is over
  std::shared_ptr<AsyncOperation> operation;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    std::coroutine_handle<promise_type> inner;  // a routine awaited by this one
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  /// Awaiting a routine runs it inside the awaiting one until it finishes.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Handle outer) noexcept;
  void await_resume();

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Names a started routine so it can be stopped; 0 names none.
struct RoutineHandle {
  uint64_t id = 0;
};

namespace detail {
/// Records the wait in the suspending routine's promise; the scheduler reads it.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForNextFrame : detail::WaitAwaiter {
  WaitForNextFrame() : WaitAwaiter{{.kind = WaitKind::NextFrame}} {}
};
/// Scaled game time: stalls while the time scale is 0.
struct WaitForSeconds : detail::WaitAwaiter {
  explicit WaitForSeconds(double seconds) : WaitAwaiter{{.kind = WaitKind::ScaledSeconds, .seconds = seconds}} {}
};
/// Real time, ignoring the time scale.
struct WaitForSecondsRealtime : detail::WaitAwaiter {
  explicit WaitForSecondsRealtime(double seconds) : WaitAwaiter{{.kind = WaitKind::RealSeconds, .seconds = seconds}} {}
};
/// Resumes right after the next fixed step's FixedUpdate calls.
struct WaitForFixedUpdate : detail::WaitAwaiter {
  WaitForFixedUpdate() : WaitAwaiter{{.kind = WaitKind::FixedStep}} {}
};
/// Resumes at the end of the current frame, after deferred destroys.
struct WaitForEndOfFrame : detail::WaitAwaiter {
  WaitForEndOfFrame() : WaitAwaiter{{.kind = WaitKind::EndOfFrame}} {}
};
/// Checked once a frame after Update, starting with the next frame.
struct WaitUntil : detail::WaitAwaiter {
  explicit WaitUntil(std::function<bool()> predicate)
      : WaitAwaiter{{.kind = WaitKind::Predicate, .predicate = std::move(predicate)}} {}
};
struct WaitWhile : detail::WaitAwaiter {
  explicit WaitWhile(std::function<bool()> predicate)
      : WaitAwaiter{{.kind = WaitKind::Predicate, .predicate = [p = std::move(predicate)] { return !p(); }}} {}
};
/// Resumes once the operation is done.
struct WaitFor : detail::WaitAwaiter {
  explicit WaitFor(std::shared_ptr<AsyncOperation> operation)
      : WaitAwaiter{{.kind = WaitKind::Operation, .operation = std::move(operation)}} {}
};

}  // namespace Engine
