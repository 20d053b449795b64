/*
 * Drives coroutines from wait to wait. Start takes over a coroutine handle and runs it to its
 * first wait; later passes ask Due which entries have their wait met and hand those to Advance.
 * Stopping, failing and finishing only mark an entry, and Prune destroys the marked coroutines.
 * The resuming_ count holds pruning back while coroutine code is on the stack, because that code
 * may itself start or stop routines.
 */
#include "engine/core/routine_scheduler.h"

#include "engine/base/log.h"
#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/entity.h"
#include "engine/core/guarded_call.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

// Only the deepest unfinished routine of a chain can go on; the ones above it are suspended in
// their co_await.
Routine::Handle Innermost(Routine::Handle handle) {
  while (handle.promise().inner && !handle.promise().inner.done()) handle = handle.promise().inner;
  return handle;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  // Release() left the entries with bare handles, so nothing else frees these frames.
  for (auto& entry : entries_) entry->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  // Started between frames, a routine waiting for the next frame resumes in the coming one.
  const uint64_t pass = world_.InFrame() ? pass_ : pass_ - 1;
  // Ids are incremented before use and so begin at 1, which keeps 0 free to mean no routine.
  auto entry = std::make_unique<Entry>(Entry{++nextId_, owner.GetId(), routine.Release(), pass});
  if (!owner.GetEntity().IsActiveInHierarchy()) {
    Log::Error("Routine couldn't be started because the entity '" + owner.GetEntity().GetName() + "' is inactive",
               owner.GetEntity().GetName());
    entry->root.destroy();
    return {};
  }
  // Copied out first, since a routine that ends at once may be gone after Prune.
  const RoutineHandle handle{entry->id};
  Entry& started = *entries_.emplace_back(std::move(entry));
  // Runs at once up to its first wait, like a plain call.
  ++resuming_;
  if (!Advance(started)) started.stopped = true;
  --resuming_;
  Prune();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& entry : entries_)
    if (entry->id == handle.id) entry->stopped = true;
  Prune();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (auto& entry : entries_)
    if (entry->owner == owner.GetId()) entry->stopped = true;
  Prune();
}

bool RoutineScheduler::Advance(Entry& entry) {
  bool waiting = false;
  GuardedCall(entry.owner, [&] {
    for (;;) {
      Routine::Handle current = Innermost(entry.root);
      current.resume();
      // Rethrown inside GuardedCall with waiting still false, so the caller marks the whole chain
      // as stopped.
      if (current.promise().error) std::rethrow_exception(current.promise().error);
      // The routine may have stopped itself while it ran.
      if (entry.stopped) return;
      if (current.done()) {
        if (current == entry.root) return;
        // An awaited routine ended: its awaiter goes on at once. The awaiter forgets it first, as
        // its frame is freed when the awaiter's co_await ends.
        Routine::Handle awaiter = entry.root;
        while (awaiter.promise().inner != current) awaiter = awaiter.promise().inner;
        awaiter.promise().inner = {};
        continue;
      }
      if (Wait& wait = current.promise().wait; wait.kind != WaitKind::Routine) {
        // A wait in seconds counts from now: the moment the routine suspended.
        const TimeState& time = world_.Time();
        // With the clock at 10 and a wait of 0.5, the routine is due in the first pass where time
        // is at least 10.5.
        if (wait.kind == WaitKind::ScaledSeconds) wait.until = time.time + wait.seconds;
        if (wait.kind == WaitKind::RealSeconds) wait.until = time.unscaledTime + wait.seconds;
        waiting = true;
        return;
      }
    }
  });
  return waiting;
}

bool RoutineScheduler::Due(const Entry& entry, bool fixedStep, bool endOfFrame) const {
  const Wait& wait = Innermost(entry.root).promise().wait;
  const TimeState& time = world_.Time();
  if (fixedStep) return wait.kind == WaitKind::FixedStep;
  if (endOfFrame) return wait.kind == WaitKind::EndOfFrame;
  switch (wait.kind) {
    case WaitKind::NextFrame:
      return entry.startedFrame != pass_;
    case WaitKind::ScaledSeconds:
      return time.time >= wait.until;
    case WaitKind::RealSeconds:
      return time.unscaledTime >= wait.until;
    case WaitKind::Predicate:
      // The pass is compared first, so the predicate isn't called in the pass that resumed the
      // routine.
      return entry.startedFrame != pass_ && wait.predicate();
    case WaitKind::Operation:
      return wait.operation->IsDone();
    default:
      return false;
  }
}

void RoutineScheduler::Resume(bool fixedStep, bool endOfFrame) {
  ++resuming_;
  // Routines started while resuming wait for the next pass.
  const size_t count = entries_.size();
  // Indexed because a resumed routine may start others and make the vector grow; nothing is erased
  // meanwhile, as resuming_ is above 0.
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped) continue;
    bool due = false;
    // A predicate is game code and may throw; its routine is then dropped and the others go on.
    if (!GuardedCall(entry.owner, [&] { due = Due(entry, fixedStep, endOfFrame); })) {
      entry.stopped = true;
      continue;
    }
    if (!due) continue;
    entry.startedFrame = pass_;
    if (!Advance(entry)) entry.stopped = true;
  }
  --resuming_;
  Prune();
}

void RoutineScheduler::ResumeFrame() {
  Resume(false, false);
  // Raised after the pass: a routine resumed in pass 7 that waits for the next frame isn't due
  // until pass 8.
  ++pass_;
}
void RoutineScheduler::ResumeFixedStep() { Resume(true, false); }
void RoutineScheduler::ResumeEndOfFrame() { Resume(false, true); }

void RoutineScheduler::Prune() {
  // A frame must not be destroyed while it is executing, so the outermost Start or Resume prunes.
  if (resuming_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) {
    if (!entry->stopped) return false;
    entry->root.destroy();
    return true;
  });
}

}  // namespace Engine
