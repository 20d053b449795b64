// Single-bit flips in what the game stored: 512 in a sealed preference record of the preferences
// file, each found as the store opens, the file kept aside and the value read from the previous
// generation (or, without one, as absent: never as another value); and 512 in a save file, all
// reported (the save does not match its fingerprint) with the object left as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"
#include "game/CommonTools/SaveSystem/PersistentStorage.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Reliability {

/// A saved object with a name after its transform, so that its save is long enough for 512 flips.
class NamedCrate : public Tarnwick::CommonTools::SaveSystem::PersistableObject {
 public:
  std::string name;
  void Save(Tarnwick::CommonTools::SaveSystem::GameDataWriter& writer) override {
    PersistableObject::Save(writer);
    writer.Write(name);
  }
  void Load(Tarnwick::CommonTools::SaveSystem::GameDataReader& reader) override {
    // The whole record is read before anything changes, as the base does for its part.
    const Engine::Vector3 position = reader.ReadVector3();
    const Engine::Quaternion rotation = reader.ReadQuaternion();
    const Engine::Vector3 scale = reader.ReadVector3();
    std::string loaded = reader.ReadString();
    GetTransform().SetLocalPosition(position);
    GetTransform().SetLocalRotation(rotation);
    GetTransform().SetLocalScale(scale);
    name = std::move(loaded);
  }
};

namespace {

using Tarnwick::CommonTools::SaveSystem::PersistentStorage;

constexpr int kFlips = 512;

std::optional<std::string> MemoryFolder() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return std::nullopt;
}

struct BitFlips : ::testing::Test {
  // A thousand stores written and reopened take a second in memory, many on a disk.
  Engine::Testing::ScopedEnvironment tmpdir{"TMPDIR", MemoryFolder()};
  Engine::Testing::TempFolder folder{"bit-flips"};
  Engine::LogCapture log;
  BitFlips() { Engine::Log::SetConsoleEnabled(false); }
  ~BitFlips() override { Engine::Log::SetConsoleEnabled(true); }
};

TEST_F(BitFlips, AFlippedPreferenceFileIsKeptAsideAndTheLastGoodGenerationRead) {
  const std::filesystem::path file = folder.Path() / "preferences.json";
  Engine::Preferences store(file);
  Engine::EncipheredPreferences secure(store);
  ASSERT_TRUE(secure.Init("bit-flip-test-password", "Stillrun-bit-flip-test-password").has_value());
  const std::string earlier = "Ada of the high road, level 11, 2 wins";
  const std::string value = "Ada of the high road, level 12, 3 wins";
  ASSERT_TRUE(secure.SetString("player_name", earlier).has_value());
  ASSERT_TRUE(secure.SetString("player_name", value).has_value());
  const std::string good = Engine::ReadFile(file).value();
  const Engine::Expected<std::string> previousFile = Engine::ReadFile(store.PreviousFile());
  ASSERT_TRUE(previousFile.has_value()) << "the second save keeps the first as the previous generation";
  const std::string previous = previousFile.value();
  ASSERT_EQ(store.Keys().size(), 1u);
  const std::string record = store.GetString(store.Keys().front());
  const std::size_t at = good.find(record);
  ASSERT_NE(at, std::string::npos);
  // The file is text: a flip of a high bit would make it no UTF-8 at all.
  ASSERT_GE(record.size() * 7, static_cast<size_t>(kFlips));

  const auto asides = [&] {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    return found;
  };
  struct Case {
    const char* what;
    bool previousGeneration;
    std::string reads;
  };
  for (const Case& c : {Case{"with the previous generation", true, earlier}, Case{"without one", false, "(absent)"}}) {
    SCOPED_TRACE(c.what);
    int caught = 0;
    for (int flip = 0; flip < kFlips; ++flip) {
      std::string flipped = good;
      flipped[at + static_cast<size_t>(flip / 7)] ^= static_cast<char>(1 << (flip % 7));
      ASSERT_TRUE(Engine::WriteFileAtomically(file, flipped).has_value());
      if (c.previousGeneration) {
        ASSERT_TRUE(Engine::WriteFileAtomically(store.PreviousFile(), previous).has_value());
      } else {
        std::filesystem::remove(store.PreviousFile());
      }
      log.Clear();
      // The game's next launch: the store opens, then the enciphered store checks it.
      store = Engine::Preferences(file);
      secure.CheckStore();
      const std::string read = secure.GetString("player_name", "(absent)");
      ASSERT_EQ(read, c.reads) << "flip " << flip;
      ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "flip " << flip;
      const std::vector<std::filesystem::path> kept = asides();
      ASSERT_EQ(kept.size(), 1u) << "flip " << flip;
      ASSERT_EQ(Engine::ReadFile(kept[0]).value(), flipped) << "flip " << flip;
      std::filesystem::remove(kept[0]);
      ++caught;
    }
    EXPECT_EQ(caught, kFlips);
  }
  ASSERT_TRUE(Engine::WriteFileAtomically(file, good).has_value());
  store = Engine::Preferences(file);
  secure.CheckStore();
  EXPECT_EQ(secure.GetString("player_name"), value) << "the file itself still opens";
  EXPECT_TRUE(asides().empty());
}

TEST_F(BitFlips, AFlippedSaveFileIsReportedAndNothingIsLoaded) {
  Engine::Application::SetDataRoot(folder.Path());
  Engine::World world;
  PersistentStorage& storage = world.CreateEntity("Storage").AddComponent<PersistentStorage>();
  NamedCrate& crate = world.CreateEntity("Crate").AddComponent<NamedCrate>();
  crate.GetTransform().SetLocalPosition({1, 2, 3});
  crate.name = "a crate of the high road, level 12, three";
  ASSERT_TRUE(storage.Save(crate, 4).has_value());
  const std::string good = Engine::ReadFile(storage.SavePath()).value();
  ASSERT_GE(good.size() * 8, static_cast<size_t>(kFlips));
  NamedCrate& target = world.CreateEntity("Target").AddComponent<NamedCrate>();
  int reported = 0;
  for (int flip = 0; flip < kFlips; ++flip) {
    std::string flipped = good;
    flipped[static_cast<size_t>(flip / 8)] ^= static_cast<char>(1 << (flip % 8));
    ASSERT_TRUE(Engine::WriteFileAtomically(storage.SavePath(), flipped).has_value());
    target.name = "untouched";
    log.Clear();
    ASSERT_FALSE(storage.Load(target).has_value()) << "flip " << flip << " loaded";
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "flip " << flip;
    ASSERT_EQ(target.name, "untouched");
    ASSERT_EQ(target.GetTransform().GetLocalPosition(), Engine::Vector3{}) << "flip " << flip;
    ++reported;
  }
  EXPECT_EQ(reported, kFlips);
  ASSERT_TRUE(Engine::WriteFileAtomically(storage.SavePath(), good).has_value());
  ASSERT_TRUE(storage.Load(target).has_value());
  EXPECT_EQ(target.name, crate.name);
  Engine::Application::SetDataRoot({});
}

}  // namespace
}  // namespace Reliability

ENGINE_REFLECT(Reliability::NamedCrate, Tarnwick::CommonTools::SaveSystem::PersistableObject) {}
