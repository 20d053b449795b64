/*
 * Checks the retry delay against a table of failure counts, with the base wait and the cap passed
 * in.
 */
#include "engine/analytics/upload_backoff.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace std::chrono_literals;

TEST(UploadBackoffTest, TheWaitDoublesAfterEachFailureUpToTheCap) {
  struct Case {
    int failures;
    std::chrono::milliseconds expected;
  };
  // Six doublings of 5 s give 320 s at the seventh failure; the eighth would give 640 s, so the
  // cap applies.
  for (const Case& c :
       {Case{1, 5s}, Case{2, 10s}, Case{3, 20s}, Case{7, 320s}, Case{8, 600s}, Case{9, 600s}, Case{10'000, 600s}})
    EXPECT_EQ(UploadRetryDelay(5s, 600s, c.failures), c.expected) << c.failures << " failures";
  EXPECT_EQ(UploadRetryDelay(5s, 3s, 1), 3s) << "the cap holds from the first wait";
}

}  // namespace
}  // namespace Engine
