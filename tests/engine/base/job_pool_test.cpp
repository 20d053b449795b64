#include "engine/base/job_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "engine/base/log.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// Every test has a pool of its own, so that what one leaves queued never reaches another.
class JobPoolTest : public testing::Test {
 protected:
  JobPool pool_{2};
};

TEST_F(JobPoolTest, AJobRunsOnAWorkerAndItsWriteIsSeenOnceItIsDone) {
  int value = 0;
  std::thread::id ranOn;
  Job job = pool_.Run([&] {
    value = 42;
    ranOn = std::this_thread::get_id();
  });
  while (!job.IsDone()) std::this_thread::yield();
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(ranOn != std::this_thread::get_id()) << "ran on the test's own thread";
}

// Both workers are held by jobs that wait for a signal; the third job has no worker, and the
// waiter runs it itself rather than wait for one.
TEST_F(JobPoolTest, WaitingForAJobNoWorkerHasTakenRunsItOnTheWaitingThread) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> holding = 0;
  std::vector<Job> holders;
  for (int i = 0; i < pool_.WorkerCount(); ++i)
    holders.push_back(pool_.Run([&, released] {
      ++holding;
      released.wait();
    }));
  while (holding < pool_.WorkerCount()) std::this_thread::yield();

  std::thread::id ranOn;
  Job job = pool_.Run([&] { ranOn = std::this_thread::get_id(); });
  EXPECT_FALSE(job.IsDone());
  job.Wait();
  EXPECT_TRUE(job.IsDone());
  EXPECT_TRUE(ranOn == std::this_thread::get_id()) << "ran on a worker";
  release.set_value();
}

// The owner's guarantee: once the handle is gone the job never touches the owner again, whether
// it had not started, was running, or was polling.
TEST_F(JobPoolTest, ACancelledJobNeverRunsAgainAndARunUnderWayIsWaitedFor) {
  struct Case {
    const char* name;
    bool started;  // the first run begins before the cancel
    bool polls;
  };
  for (const Case& c : {Case{"queued behind busy workers", false, false}, Case{"running once", true, false},
                        Case{"polling", true, true}}) {
    SCOPED_TRACE(c.name);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> holding = 0;
    std::vector<Job> holders;
    if (!c.started)
      for (int i = 0; i < pool_.WorkerCount(); ++i)
        holders.push_back(pool_.Run([&, released] {
          ++holding;
          released.wait();
        }));
    while (holding < static_cast<int>(holders.size())) std::this_thread::yield();

    auto owner = std::make_unique<std::atomic<int>>(0);
    std::atomic<bool> inRun = false;
    std::atomic<bool> wroteAfterCancel = false;
    std::atomic<bool> cancelled = false;
    Job job = pool_.Poll([&, runs = owner.get()] {
      inRun = true;
      std::this_thread::sleep_for(20ms);  // a run long enough for the cancel to come during it
      if (cancelled) wroteAfterCancel = true;
      ++*runs;
      inRun = false;
      return c.polls ? JobPoll::Again(1ms) : JobPoll::Finished();
    });
    if (c.started)
      while (!inRun) std::this_thread::yield();
    job.Cancel();
    cancelled = true;
    const int runs = *owner;
    owner.reset();  // what the job wrote into is freed: a later run would be a use after free
    release.set_value();
    holders.clear();
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(job.IsDone());
    EXPECT_FALSE(inRun);
    EXPECT_FALSE(wroteAfterCancel);
    EXPECT_EQ(runs, c.started ? 1 : 0);
  }
}

TEST_F(JobPoolTest, APollingJobRunsAgainAfterTheDelayItAsksForWithoutHoldingAWorker) {
  std::atomic<int> polls = 0;
  Job poller = pool_.Poll([&] {
    ++polls;
    return polls < 3 ? JobPoll::Again(50ms) : JobPoll::Finished();
  });
  while (polls == 0) std::this_thread::yield();
  // Between its runs the poller holds no worker: every worker takes other work at once.
  std::vector<Job> others;
  std::atomic<int> ran = 0;
  for (int i = 0; i < pool_.WorkerCount(); ++i) others.push_back(pool_.Run([&] { ++ran; }));
  for (Job& other : others) {
    while (!other.IsDone()) std::this_thread::yield();
  }
  EXPECT_EQ(ran, pool_.WorkerCount());
  EXPECT_EQ(polls, 1) << "the others ran within the poller's 50 ms";
  poller.Wait();
  EXPECT_EQ(polls, 3);
}

TEST_F(JobPoolTest, AJobThatThrowsIsEndedAndLoggedAndTheWorkersGoOn) {
  LogCapture log;
  Job failing = pool_.Poll([]() -> JobPoll { throw std::runtime_error("disk on fire"); });
  failing.Wait();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "A background job failed and was ended: disk on fire"));
  std::atomic<int> ran = 0;
  std::vector<Job> after;
  for (int i = 0; i < 2 * pool_.WorkerCount(); ++i) after.push_back(pool_.Run([&] { ++ran; }));
  for (Job& job : after) job.Wait();
  EXPECT_EQ(ran, 2 * pool_.WorkerCount());
}

// A bake submits its path's index and may wait for it: the waiting worker never waits for a
// free one, whatever the others do.
TEST_F(JobPoolTest, AJobThatWaitsForAJobItSubmittedFinishes) {
  for (int round = 0; round < 50; ++round) {
    std::atomic<int> inner = 0;
    Job outer = pool_.Run([&] {
      Job nested = pool_.Run([&] { ++inner; });
      nested.Wait();
    });
    outer.Wait();
    ASSERT_EQ(inner, 1) << "round " << round;
  }
}

TEST(SharedJobPoolTest, HasTwoToFourWorkers) {
  EXPECT_GE(JobPool::Shared().WorkerCount(), 2);
  EXPECT_LE(JobPool::Shared().WorkerCount(), 4);
}

}  // namespace
}  // namespace Engine
