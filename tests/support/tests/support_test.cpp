/*
 * Checks that the scoped test helpers undo their effects: each test lets an object's block end,
 * then looks at what is left in the environment or on disk.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Engine::Testing {
namespace {

constexpr const char* kVariable = "STILLRUN_SUPPORT_TEST_VARIABLE";

// Tests that set variables for others rely on the restore: a leak would change what every later
// test in the program sees.
TEST(ScopedEnvironmentTest, RestoresTheValueOrTheAbsenceItFound) {
  ::setenv(kVariable, "before", 1);
  {
    ScopedEnvironment unset(kVariable, std::nullopt);
    EXPECT_EQ(std::getenv(kVariable), nullptr);
    // Set follows an unset here, so the check after the block shows that the destructor restores
    // "before", not the state just ahead of Set.
    unset.Set("during");
    EXPECT_STREQ(std::getenv(kVariable), "during");
  }
  EXPECT_STREQ(std::getenv(kVariable), "before");

  ::unsetenv(kVariable);
  {
    ScopedEnvironment set(kVariable, "during");
    EXPECT_STREQ(std::getenv(kVariable), "during");
  }
  EXPECT_EQ(std::getenv(kVariable), nullptr);
}

TEST(TempFolderTest, EachIsNewAndEmptyAndGoesWithAllItHolds) {
  std::filesystem::path gone;
  {
    TempFolder first("support-test");
    TempFolder second("support-test");
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_EQ(first.Path().filename().string().rfind("support-test-", 0), 0u);
    // An ASSERT, because is_empty would throw on a missing folder.
    ASSERT_TRUE(std::filesystem::is_directory(first.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(first.Path()));
    // Nested folders and a file make the removal recursive: a plain remove fails on a folder that
    // isn't empty.
    std::filesystem::create_directories(first.Path() / "a" / "b");
    std::ofstream(first.Path() / "a" / "file") << "x";
    // Copied out because `first` no longer exists when the path is checked.
    gone = first.Path();
  }
  EXPECT_FALSE(std::filesystem::exists(gone));
}

}  // namespace
}  // namespace Engine::Testing
