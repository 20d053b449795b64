// A full disk and a failing disk at every system call of a save, for the save file and for the
// preferences store (whose saves also keep the file they replace as its previous generation): the
// error is reported with the system's reason, the file holds the old save whole (or, once the
// rename is made and only the folder sync fails, the new one whole), no temporary file is left,
// and the next save goes through.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "game/CommonTools/SaveSystem/PersistentStorage.h"
#include "tests/support/scoped_write_faults.h"
#include "tests/support/temp_folder.h"

namespace {

using Step = Engine::WriteFaults::Step;
using Tarnwick::CommonTools::SaveSystem::PersistableObject;
using Tarnwick::CommonTools::SaveSystem::PersistentStorage;

// Every step is tried with both errors, 6 × 2 = 12 cases, a product the save-file test checks at
// its end.
constexpr Step kSteps[] = {Step::Create, Step::Write, Step::Sync, Step::Close, Step::Rename, Step::FolderSync};
// One step more than above, between the close and the rename, which makes 7 × 2 = 14 cases.
constexpr Step kStepsKeepingPrevious[] = {Step::Create,       Step::Write,  Step::Sync,      Step::Close,
                                          Step::KeepPrevious, Step::Rename, Step::FolderSync};
constexpr int kErrors[] = {ENOSPC, EIO};

// Labels a step in the failure trace. The switch has no default, so a compiler that warns about
// unhandled enumerators points here when Step gains a value.
const char* Name(Step step) {
  switch (step) {
    case Step::Create:
      return "create";
    case Step::Write:
      return "write";
    case Step::Sync:
      return "sync";
    case Step::Close:
      return "close";
    case Step::KeepPrevious:
      return "keep the previous";
    case Step::Rename:
      return "rename";
    case Step::FolderSync:
      return "folder sync";
  }
  return "?";
}

// An unreadable file becomes a text instead of an error, so a comparison against a good save fails
// with something printable.
std::string Content(const std::filesystem::path& file) {
  auto bytes = Engine::ReadFile(file);
  return bytes ? bytes.value() : "(unreadable)";
}

/// The temporary files (".<name>.tmp-XXXXXX") in `folder`, which a failed save must not leave.
int Temporaries(const std::filesystem::path& folder) {
  int temporaries = 0;
  // Looks at the folder's own entries, not into subfolders; each comparison adds 0 or 1.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    temporaries += entry.path().filename().string().find(".tmp-") != std::string::npos;
  return temporaries;
}

// Every case provokes an error message on purpose, so the console stays quiet for the length of a
// test while the capture goes on counting messages.
struct IoFaults : ::testing::Test {
  Engine::Testing::TempFolder folder{"io-faults"};
  Engine::LogCapture log;
  IoFaults() { Engine::Log::SetConsoleEnabled(false); }
  ~IoFaults() override { Engine::Log::SetConsoleEnabled(true); }
};

TEST_F(IoFaults, TheSaveFileKeepsAWholeSaveAndTheGameGoesOn) {
  // The data root is set outside the fixture, so the test's last line resets it before the folder
  // goes away.
  Engine::Application::SetDataRoot(folder.Path());
  int cases = 0;
  for (const Step step : kSteps)
    for (const int error : kErrors) {
      SCOPED_TRACE(std::string(Name(step)) + ", " + std::strerror(error));
      Engine::World world;
      PersistentStorage& storage = world.CreateEntity("Storage").AddComponent<PersistentStorage>();
      PersistableObject& crate = world.CreateEntity("Crate").AddComponent<PersistableObject>();
      crate.GetTransform().SetLocalPosition({1, 2, 3});
      // The old save is made before any fault is set, so there is a whole file for the failing
      // save to spoil.
      ASSERT_TRUE(storage.Save(crate, 1).has_value());
      const std::string before = Content(storage.SavePath());
      crate.GetTransform().SetLocalPosition({4, 5, 6});
      // Without this the count of 1 below could include messages from the save that succeeded.
      log.Clear();
      // Declared outside the block so that the result outlives the faults: the load and the third
      // save below must run without them.
      Engine::Status saved;
      {
        const Engine::Testing::ScopedWriteFaults faults(storage.SavePath(), {.failAt = step, .error = error});
        saved = storage.Save(crate, 2);
      }
      ASSERT_FALSE(saved.has_value());
      EXPECT_NE(saved.error().message.find(std::strerror(error)), std::string::npos) << saved.error().message;
      EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "reported";
      const std::string after = Content(storage.SavePath());
      if (step == Step::FolderSync) {
        EXPECT_NE(after, before) << "the rename was made: the new save is in place, whole";
        // Both saves hold the same object with different coordinates, so equal sizes show that the
        // new file was not cut short.
        EXPECT_EQ(after.size(), before.size());
      } else {
        EXPECT_EQ(after, before);
      }
      EXPECT_EQ(Temporaries(storage.SavePath().parent_path()), 0) << "no temporary left";
      PersistableObject& loaded = world.CreateEntity("Loaded").AddComponent<PersistableObject>();
      ASSERT_TRUE(storage.Load(loaded).has_value());
      ASSERT_TRUE(storage.Save(crate, 3).has_value()) << "the next save goes through";
      // The next case has to start without the file this one left.
      std::filesystem::remove(storage.SavePath());
      ++cases;
    }
  EXPECT_EQ(cases, 12);
  Engine::Application::SetDataRoot({});
}

TEST_F(IoFaults, ThePreferencesStoreKeepsItsValuesOnDiskAndInMemory) {
  const std::filesystem::path file = folder.Path() / "preferences.json";
  int cases = 0;
  for (const Step step : kStepsKeepingPrevious)
    for (const int error : kErrors) {
      SCOPED_TRACE(std::string(Name(step)) + ", " + std::strerror(error));
      std::filesystem::remove(file);
      std::filesystem::remove(file.string() + ".previous");
      Engine::Preferences store(file);
      // Two saves, so that the file (3) and its previous generation (2) both exist before the
      // fault strikes.
      ASSERT_TRUE(store.SetInt("current_level", 2).has_value());
      ASSERT_TRUE(store.SetInt("current_level", 3).has_value());
      const std::string before = Content(file);
      log.Clear();
      Engine::Status saved;
      {
        const Engine::Testing::ScopedWriteFaults faults(file, {.failAt = step, .error = error});
        saved = store.SetInt("current_level", 4);
      }
      ASSERT_FALSE(saved.has_value());
      EXPECT_NE(saved.error().message.find(std::strerror(error)), std::string::npos) << saved.error().message;
      EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "reported";
      // This holds for the folder sync too: the file then has 4 while the store in memory went
      // back to 3.
      EXPECT_EQ(store.GetInt("current_level"), 3) << "a save reported failed keeps the previous value";
      if (step != Step::FolderSync) {
        EXPECT_EQ(Content(file), before);
        // A second store opened on the same file reads what is on disk, not what `store` holds in
        // memory.
        EXPECT_EQ(Engine::Preferences(file).GetInt("current_level"), 3);
      } else {
        EXPECT_EQ(Engine::Preferences(file).GetInt("current_level"), 4) << "renamed in place, whole";
      }
      EXPECT_EQ(Temporaries(folder.Path()), 0) << "no temporary left";
      ASSERT_TRUE(store.SetInt("current_level", 5).has_value()) << "the next save goes through";
      EXPECT_EQ(Engine::Preferences(file).GetInt("current_level"), 5);
      // A save keeps the file it replaces, whatever the store has in memory. After a failed folder
      // sync that file already held 4, so saving 5 leaves 4 here; after any other step it still
      // held 3.
      EXPECT_EQ(Engine::Preferences(file.string() + ".previous").GetInt("current_level"),
                step == Step::FolderSync ? 4 : 3)
          << "the save before it is the previous generation";
      ++cases;
    }
  EXPECT_EQ(cases, 14);
}

}  // namespace
