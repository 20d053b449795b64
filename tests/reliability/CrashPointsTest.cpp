// A save killed at every point between its system calls, and a thousand times at random moments,
// for the save file and for the preferences store: a child process saves and is killed
// (SIGKILL), and every time the file reads back as the old save or the new one, whole. The
// preferences store's saves make one more system call, which keeps the file they replace as the
// previous generation; killed between it and the rename, the store reads that generation.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "game/CommonTools/SaveSystem/PersistentStorage.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scoped_write_faults.h"
#include "tests/support/temp_folder.h"

namespace {

using Step = Engine::WriteFaults::Step;
using Tarnwick::CommonTools::SaveSystem::PersistableObject;
using Tarnwick::CommonTools::SaveSystem::PersistentStorage;

/// The points between a save's system calls: before each of them, and after the last.
const std::vector<Engine::WriteFaults::KillPoint> kKillPoints = {
    {Step::Create},     {Step::Write},           {Step::Sync}, {Step::Close}, {Step::Rename},
    {Step::FolderSync}, {Step::FolderSync, true}};
/// The same for a save that keeps the previous generation.
const std::vector<Engine::WriteFaults::KillPoint> kKillPointsKeepingPrevious = {
    {Step::Create},       {Step::Write},  {Step::Sync},       {Step::Close},
    {Step::KeepPrevious}, {Step::Rename}, {Step::FolderSync}, {Step::FolderSync, true}};
constexpr int kRandomKills = 1000;

int g_ready = -1;  // the child's end of the pipe

/// In the child: tells the parent that the save begins now.
void Ready() {
  const char byte = 1;
  (void)::write(g_ready, &byte, 1);
}

/// Runs `save` in a child process. With `killAfter`, the parent kills the child that long after it
/// said it is about to save (on a pipe); whether the kill came in time does not matter.
void InChild(const std::function<void(const Engine::WriteFaults&)>& save, const Engine::WriteFaults& faults,
             std::optional<std::chrono::microseconds> killAfter = std::nullopt) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    g_ready = ready[1];
    save(faults);  // says Ready just before the save itself
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  // Read the go-ahead from the child (or its end, if it never got that far).
  (void)::read(ready[0], &byte, 1);
  ::close(ready[0]);
  if (killAfter) {
    // Spun: a sleep this short overshoots by more than a save lasts.
    const auto at = std::chrono::steady_clock::now() + *killAfter;
    while (std::chrono::steady_clock::now() < at) {
    }
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
}

/// Twice the mean time of `saveOnce`: random kills land anywhere in a save, and some after it.
std::chrono::microseconds KillWindow(const std::function<void()>& saveOnce) {
  constexpr int kSaves = 20;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSaves; ++i) saveOnce();
  const auto mean =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / kSaves;
  return std::max(2 * mean, std::chrono::microseconds(50));
}

std::optional<std::string> MemoryFolder() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return std::nullopt;
}

struct CrashPoints : ::testing::Test {
  // A killed process leaves the same files on any file system; in memory the thousand saves take
  // seconds instead of a minute of syncs.
  Engine::Testing::ScopedEnvironment tmpdir{"TMPDIR", MemoryFolder()};
  Engine::Testing::TempFolder folder{"crash-points"};
  CrashPoints() { Engine::Log::SetConsoleEnabled(false); }
  ~CrashPoints() override { Engine::Log::SetConsoleEnabled(true); }
};

TEST_F(CrashPoints, TheSaveFileReadsBackAsTheOldOrTheNewSaveWhole) {
  Engine::Application::SetDataRoot(folder.Path());
  const auto save = [](const Engine::WriteFaults& faults) {
    Engine::World world;
    PersistentStorage& storage = world.CreateEntity("Storage").AddComponent<PersistentStorage>();
    PersistableObject& crate = world.CreateEntity("Crate").AddComponent<PersistableObject>();
    crate.GetTransform().SetLocalPosition({4, 5, 6});
    const Engine::Testing::ScopedWriteFaults inject(storage.SavePath(), faults);
    Ready();
    (void)storage.Save(crate, 2);
  };
  // What the file holds: 1 for the old save, 2 for the new, 0 for anything else.
  const auto outcome = [] {
    Engine::World world;
    PersistentStorage& storage = world.CreateEntity("Storage").AddComponent<PersistentStorage>();
    PersistableObject& crate = world.CreateEntity("Crate").AddComponent<PersistableObject>();
    if (!storage.Load(crate).has_value()) return 0;
    const Engine::Vector3 at = crate.GetTransform().GetLocalPosition();
    return at == Engine::Vector3{1, 2, 3} ? 1 : at == Engine::Vector3{4, 5, 6} ? 2 : 0;
  };
  const auto oldSave = [] {
    std::filesystem::remove_all(Engine::Application::DataFolder());
    Engine::World world;
    PersistentStorage& storage = world.CreateEntity("Storage").AddComponent<PersistentStorage>();
    PersistableObject& crate = world.CreateEntity("Crate").AddComponent<PersistableObject>();
    crate.GetTransform().SetLocalPosition({1, 2, 3});
    ASSERT_TRUE(storage.Save(crate, 1).has_value());
  };
  std::vector<int> outcomes;
  for (const auto& point : kKillPoints) {
    oldSave();
    InChild(save, {.killAt = point});
    outcomes.push_back(outcome());
  }
  oldSave();
  InChild(save, {});
  outcomes.push_back(outcome());
  // Before the rename the old save stands; from the rename on, the new one.
  EXPECT_EQ(outcomes, (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2}));

  const std::chrono::microseconds window = KillWindow([] {
    Engine::World world;
    PersistentStorage& storage = world.CreateEntity("Storage").AddComponent<PersistentStorage>();
    PersistableObject& crate = world.CreateEntity("Crate").AddComponent<PersistableObject>();
    ASSERT_TRUE(storage.Save(crate, 1).has_value());
  });
  std::mt19937 random(20261226);
  int old = 0, fresh = 0;
  for (int i = 0; i < kRandomKills; ++i) {
    oldSave();
    InChild(save, {}, std::chrono::microseconds(std::uniform_int_distribution<long>(0, window.count())(random)));
    const int read = outcome();
    ASSERT_NE(read, 0) << "kill " << i << " left a save that is neither";
    (read == 1 ? old : fresh)++;
  }
  EXPECT_EQ(old + fresh, kRandomKills);
  std::printf("save file: %d random kills within %ld us, %d left the old save, %d the new\n", kRandomKills,
              static_cast<long>(window.count()), old, fresh);
  Engine::Application::SetDataRoot({});
}

TEST_F(CrashPoints, ThePreferencesStoreReadsBackAsTheOldOrTheNewStoreWhole) {
  const std::filesystem::path file = folder.Path() / "preferences.json";
  const auto save = [&file](const Engine::WriteFaults& faults) {
    Engine::Preferences store(file);
    const Engine::Testing::ScopedWriteFaults inject(file, faults);
    Ready();
    (void)store.SetInt("current_level", 4);
  };
  const auto outcome = [&file] {
    Engine::LogCapture capture;
    const int level = Engine::Preferences(file).GetInt("current_level", -1);
    if (capture.Count(Engine::LogLevel::Error) > 0) return 0;  // moved aside as corrupt
    return level == 3 ? 1 : level == 4 ? 2 : 0;
  };
  const auto oldStore = [&file] {
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(Engine::Preferences(file).SetInt("current_level", 3).has_value());
  };
  std::vector<int> outcomes;
  for (const auto& point : kKillPointsKeepingPrevious) {
    oldStore();
    InChild(save, {.killAt = point});
    outcomes.push_back(outcome());
  }
  oldStore();
  InChild(save, {});
  outcomes.push_back(outcome());
  // Killed after keeping the old store aside and before the rename, the store reads the old one
  // from there.
  EXPECT_EQ(outcomes, (std::vector<int>{1, 1, 1, 1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(Engine::Preferences(file.string() + ".previous").GetInt("current_level"), 3)
      << "a whole save keeps the store it replaced";

  const std::chrono::microseconds window = KillWindow(
      [&file] { ASSERT_TRUE(Engine::Preferences(file).SetInt("current_level", 3 + std::rand() % 2).has_value()); });
  std::mt19937 random(20261227);
  int old = 0, fresh = 0;
  for (int i = 0; i < kRandomKills; ++i) {
    oldStore();
    InChild(save, {}, std::chrono::microseconds(std::uniform_int_distribution<long>(0, window.count())(random)));
    const int read = outcome();
    ASSERT_NE(read, 0) << "kill " << i << " left a store that is neither";
    (read == 1 ? old : fresh)++;
  }
  EXPECT_EQ(old + fresh, kRandomKills);
  std::printf("preferences store: %d random kills within %ld us, %d left the old store, %d the new\n", kRandomKills,
              static_cast<long>(window.count()), old, fresh);
}

}  // namespace
