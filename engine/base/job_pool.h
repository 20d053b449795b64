#pragma once
// The run's worker threads: a few long-lived workers that every piece of work off the main thread
// goes through (reading scene and asset files, baking paths, web requests, analytics uploads,
// reaping a child process). The pool is made once, on first use: the world makes it before its
// first frame and the apps at start-up, so no thread is ever started during a frame, and it lives
// until the program exits, so test worlds come and go without adding threads.
//
// A job has no completion callback. What it makes, its owner reads on the main thread (a load
// step of the frame, a routine waiting on IsDone), so the game code that reacts to a job always
// runs inside the frame and its guarded calls, never on a worker.
//
// Ownership. A job touches only what its owner gives it, and the owner holds the Job handle as
// the last of its members, so that the handle goes first: destroying (or cancelling) a handle
// returns only once the job will never run again, a run under way having finished. Members the
// job writes are therefore never freed under it, whether the owner ends early (a load dropped
// while its file is read, a world shut down, a component destroyed) or late.
//
// Waiting on the network or a child process must not hold a worker, since there are only a few:
// such work is a polling job, which does what it can at once and asks to run again after a delay.

#include <chrono>
#include <functional>
#include <memory>

namespace Engine {

/// What one run of a polling job asks for: finished, or another run once `after` has passed.
struct JobPoll {
  static JobPoll Finished() { return {}; }
  static JobPoll Again(std::chrono::steady_clock::duration after) { return {true, after}; }

  bool again = false;
  std::chrono::steady_clock::duration after{};
};

/// The owner's handle of a submitted job. Moving it moves the ownership; destroying it cancels.
class Job {
 public:
  Job() = default;
  Job(Job&&) noexcept;
  Job& operator=(Job&&) noexcept;
  ~Job();

  /// Whether the job has finished or was cancelled (an empty handle is done). Safe from any
  /// thread; once true, what the job wrote may be read.
  bool IsDone() const;
  /// Blocks until the job is done. A job that runs once and that no worker has taken yet runs on
  /// the calling thread instead, so waiting never waits for a free worker (a worker may wait on
  /// another job).
  void Wait();
  /// A job not running now never runs again; a run under way is waited for. Afterwards the job's
  /// work, and whatever it captured, is destroyed.
  void Cancel();
  /// Lets the job run on with no owner, for work that touches nothing but what it captured by
  /// value (a process id to reap); the pool cancels it at exit.
  void Detach() { state_.reset(); }

 private:
  friend class JobPool;
  struct State;
  explicit Job(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class JobPool {
 public:
  /// The run's pool, made on the first call: between 2 and 4 workers, one fewer than the cores
  /// this process may run on.
  static JobPool& Shared();

  explicit JobPool(int workers);
  /// Cancels what is queued, waits for the runs under way, and ends the workers.
  ~JobPool();
  JobPool(const JobPool&) = delete;
  JobPool& operator=(const JobPool&) = delete;

  int WorkerCount() const;

  /// Runs `work` once on a worker.
  Job Run(std::function<void()> work);
  /// Runs `step` on a worker now and again for as long as it asks, each time after the delay it
  /// gives; its runs never overlap.
  Job Poll(std::function<JobPoll()> step);

 private:
  struct Queue;
  Job Submit(std::function<JobPoll()> step, bool once);
  void Work();
  std::shared_ptr<Queue> queue_;
};

}  // namespace Engine
