/*
 * Checks that a folder lock admits one holder at a time, reports who holds it, and is released
 * both when its object goes and when its process is killed. The second case forks a child that
 * takes the lock and answers through a pipe, so the parent tries only once the child holds it.
 */
#include "engine/base/folder_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using testing::HasSubstr;

TEST(FolderLockTest, OneProcessHoldsAFolderUntilItEndsHoweverItEnds) {
  Testing::TempFolder folder{"folder-lock"};
  {
    const FolderLock first = FolderLock::Take(folder.Path());
    ASSERT_TRUE(first.Held()) << first.Problem();
    struct stat info {};
    ASSERT_EQ(::stat((folder.Path() / "stillrun.lock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The same process asks again and must still be refused, which a plain per-process fcntl lock
    // would not do.
    const FolderLock second = FolderLock::Take(folder.Path());
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.InUse());
    EXPECT_EQ(second.Holder(), ::getpid()) << "the holder wrote its id";
  }
  EXPECT_TRUE(FolderLock::Take(folder.Path()).Held()) << "released with its holder";

  // A holder killed outright, which runs nothing on its way out, releases it too.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FolderLock held = FolderLock::Take(folder.Path());
    (void)::write(ready[1], held.Held() ? "y" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  const FolderLock whileHeld = FolderLock::Take(folder.Path());
  EXPECT_TRUE(whileHeld.InUse());
  EXPECT_EQ(whileHeld.Holder(), child);
  ::kill(child, SIGKILL);
  // Waiting for the child's end matters: kill only sends the signal, and the lock might still be
  // held right after it.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  EXPECT_TRUE(FolderLock::Take(folder.Path()).Held());
}

TEST(FolderLockTest, AFolderThatCannotTakeTheLockFileSaysWhy) {
  Testing::TempFolder folder{"folder-lock"};
  const FolderLock lock = FolderLock::Take(folder.Path() / "missing");
  EXPECT_FALSE(lock.Held());
  // Not held and not in use is a third outcome: the lock file could not be made at all.
  EXPECT_FALSE(lock.InUse());
  EXPECT_THAT(lock.Problem(), HasSubstr((folder.Path() / "missing" / "stillrun.lock").string()));
  EXPECT_THAT(lock.Problem(), HasSubstr("No such file or directory"));
}

}  // namespace
}  // namespace Engine
