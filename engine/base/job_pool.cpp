#include "engine/base/job_pool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"

namespace Engine {

using Clock = std::chrono::steady_clock;

struct Job::State {
  enum class Phase { Queued, Running, Done };

  std::mutex mutex;
  std::condition_variable changed;
  Phase phase = Phase::Queued;
  bool cancelled = false;
  std::atomic<bool> done{false};
  bool once = true;
  std::function<JobPoll()> step;

  /// Under `mutex`: the job is done; its work is handed back to be destroyed outside the lock
  /// (what it captured may be large, or own another job).
  std::function<JobPoll()> FinishLocked() {
    phase = Phase::Done;
    done.store(true, std::memory_order_release);
    changed.notify_all();
    return std::move(step);
  }
};

namespace {

/// Runs one step of a job the caller has just moved from Queued to Running; a step that throws
/// ends its job (the pool's threads must not die of it), and the error is logged.
JobPoll RunStep(const std::function<JobPoll()>& step) {
  try {
    return step();
  } catch (const std::exception& error) {
    Log::Error(std::string("A background job failed and was ended: ") + error.what());
  } catch (...) {
    Log::Error("A background job failed and was ended");
  }
  return JobPoll::Finished();
}

int WorkersForThisMachine() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int allowed = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 2;
  // One core stays the main thread's; even on two cores two workers are kept, so that a job
  // that waits on another never waits for a worker.
  return std::clamp(allowed - 1, 2, 4);
}

}  // namespace

struct JobPool::Queue {
  struct Entry {
    Clock::time_point due;
    uint64_t order;  // submission order among jobs due at the same time
    std::shared_ptr<Job::State> job;
  };
  // A min-heap on (due, order): the earliest due first.
  static bool Later(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

  void Push(Clock::time_point due, std::shared_ptr<Job::State> job) {
    {
      std::lock_guard lock(mutex);
      entries.push_back({due, next++, std::move(job)});
      std::push_heap(entries.begin(), entries.end(), Later);
    }
    wake.notify_one();
  }

  std::mutex mutex;
  std::condition_variable wake;
  std::vector<Entry> entries;
  uint64_t next = 0;
  bool stopping = false;
  std::vector<std::thread> workers;
};

Job::Job(Job&& other) noexcept : state_(std::move(other.state_)) {}

Job& Job::operator=(Job&& other) noexcept {
  if (this != &other) {
    Cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

Job::~Job() { Cancel(); }

bool Job::IsDone() const { return !state_ || state_->done.load(std::memory_order_acquire); }

void Job::Wait() {
  if (!state_) return;
  State& s = *state_;
  std::unique_lock lock(s.mutex);
  if (s.once && s.phase == State::Phase::Queued) {
    s.phase = State::Phase::Running;
    lock.unlock();
    RunStep(s.step);
    lock.lock();
    std::function<JobPoll()> spent = s.FinishLocked();
    lock.unlock();
    return;
  }
  s.changed.wait(lock, [&s] { return s.phase == State::Phase::Done; });
}

void Job::Cancel() {
  if (!state_) return;
  State& s = *state_;
  std::function<JobPoll()> spent;
  {
    std::unique_lock lock(s.mutex);
    s.cancelled = true;
    if (s.phase == State::Phase::Queued)
      spent = s.FinishLocked();
    else
      s.changed.wait(lock, [&s] { return s.phase == State::Phase::Done; });
  }
  state_.reset();
}

JobPool& JobPool::Shared() {
  static JobPool pool(WorkersForThisMachine());
  return pool;
}

JobPool::JobPool(int workers) : queue_(std::make_shared<Queue>()) {
  for (int i = 0; i < workers; ++i) {
    queue_->workers.emplace_back([this] { Work(); });
    // The name shows in the debugger and in /proc, so that the pool's threads are told apart.
    pthread_setname_np(queue_->workers.back().native_handle(), "stillrun-job");
  }
}

JobPool::~JobPool() {
  {
    std::lock_guard lock(queue_->mutex);
    queue_->stopping = true;
  }
  queue_->wake.notify_all();
  for (std::thread& worker : queue_->workers) worker.join();
  for (Queue::Entry& entry : queue_->entries) {
    std::function<JobPoll()> spent;
    std::lock_guard lock(entry.job->mutex);
    if (entry.job->phase == Job::State::Phase::Queued) spent = entry.job->FinishLocked();
  }
}

int JobPool::WorkerCount() const { return static_cast<int>(queue_->workers.size()); }

Job JobPool::Run(std::function<void()> work) {
  return Submit(
      [work = std::move(work)] {
        work();
        return JobPoll::Finished();
      },
      true);
}

Job JobPool::Poll(std::function<JobPoll()> step) { return Submit(std::move(step), false); }

Job JobPool::Submit(std::function<JobPoll()> step, bool once) {
  auto state = std::make_shared<Job::State>();
  state->once = once;
  state->step = std::move(step);
  queue_->Push(Clock::now(), state);
  return Job(std::move(state));
}

void JobPool::Work() {
  Queue& q = *queue_;
  std::unique_lock lock(q.mutex);
  for (;;) {
    if (q.stopping) return;
    if (q.entries.empty()) {
      q.wake.wait(lock);
      continue;
    }
    if (const Clock::time_point due = q.entries.front().due; due > Clock::now()) {
      q.wake.wait_until(lock, due);
      continue;
    }
    std::pop_heap(q.entries.begin(), q.entries.end(), Queue::Later);
    std::shared_ptr<Job::State> job = std::move(q.entries.back().job);
    q.entries.pop_back();
    lock.unlock();

    std::optional<Clock::time_point> again;
    {
      Job::State& s = *job;
      std::unique_lock jobLock(s.mutex);
      // A job that a waiter ran itself, or that was cancelled, is done already.
      if (s.phase == Job::State::Phase::Queued) {
        s.phase = Job::State::Phase::Running;
        jobLock.unlock();
        const JobPoll poll = RunStep(s.step);
        jobLock.lock();
        if (poll.again && !s.cancelled) {
          s.phase = Job::State::Phase::Queued;
          again = Clock::now() + poll.after;
        } else {
          std::function<JobPoll()> spent = s.FinishLocked();
          jobLock.unlock();
        }
      }
    }
    if (again) q.Push(*again, std::move(job));
    lock.lock();
  }
}

}  // namespace Engine
