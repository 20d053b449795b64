// Single-bit flips in what the game stored: 512 in a sealed preference record, all refused (the
// value reads as absent, never as another value), and 512 in a save file, all reported (the save
// does not match its fingerprint) with the object left as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

struct BitFlips : ::testing::Test {
  Engine::Testing::TempFolder folder{"bit-flips"};
  Engine::LogCapture log;
  BitFlips() { Engine::Log::SetConsoleEnabled(false); }
  ~BitFlips() override { Engine::Log::SetConsoleEnabled(true); }
};

TEST_F(BitFlips, AFlippedPreferenceRecordReadsAsAbsentNeverAsAnotherValue) {
  Engine::Preferences store(folder.path() / "preferences.json");
  Engine::EncipheredPreferences secure(store);
  ASSERT_TRUE(secure.Init("bit-flip-test-password", "Stillrun-bit-flip-test-password").ok());
  const std::string value = "Ada of the high road, level 12, 3 wins";
  ASSERT_TRUE(secure.SetString("player_name", value).ok());
  ASSERT_EQ(store.Keys().size(), 1u);
  const std::string stored = store.Keys().front();
  const std::string record = store.GetString(stored);
  // The record is text: its high bits would make it no UTF-8, which the store refuses to hold.
  ASSERT_GE(record.size() * 7, static_cast<size_t>(kFlips));
  int refused = 0;
  for (int flip = 0; flip < kFlips; ++flip) {
    std::string flipped = record;
    flipped[static_cast<size_t>(flip / 7)] ^= static_cast<char>(1 << (flip % 7));
    ASSERT_TRUE(store.SetString(stored, flipped).ok());
    const std::string read = secure.GetString("player_name", "(absent)");
    ASSERT_EQ(read, "(absent)") << "flip " << flip << " read back as \"" << read << "\"";
    ++refused;
  }
  EXPECT_EQ(refused, kFlips);
  ASSERT_TRUE(store.SetString(stored, record).ok());
  EXPECT_EQ(secure.GetString("player_name"), value) << "the record itself still opens";
}

TEST_F(BitFlips, AFlippedSaveFileIsReportedAndNothingIsLoaded) {
  Engine::Application::SetDataRoot(folder.path());
  Engine::World world;
  PersistentStorage& storage = world.CreateEntity("Storage").AddComponent<PersistentStorage>();
  NamedCrate& crate = world.CreateEntity("Crate").AddComponent<NamedCrate>();
  crate.GetTransform().SetLocalPosition({1, 2, 3});
  crate.name = "a crate of the high road, level 12, three";
  ASSERT_TRUE(storage.Save(crate, 4).ok());
  const std::string good = Engine::ReadFile(storage.SavePath()).value();
  ASSERT_GE(good.size() * 8, static_cast<size_t>(kFlips));
  NamedCrate& target = world.CreateEntity("Target").AddComponent<NamedCrate>();
  int reported = 0;
  for (int flip = 0; flip < kFlips; ++flip) {
    std::string flipped = good;
    flipped[static_cast<size_t>(flip / 8)] ^= static_cast<char>(1 << (flip % 8));
    ASSERT_TRUE(Engine::WriteFileAtomically(storage.SavePath(), flipped).ok());
    target.name = "untouched";
    log.Clear();
    ASSERT_FALSE(storage.Load(target).ok()) << "flip " << flip << " loaded";
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "flip " << flip;
    ASSERT_EQ(target.name, "untouched");
    ASSERT_EQ(target.GetTransform().GetLocalPosition(), Engine::Vector3{}) << "flip " << flip;
    ++reported;
  }
  EXPECT_EQ(reported, kFlips);
  ASSERT_TRUE(Engine::WriteFileAtomically(storage.SavePath(), good).ok());
  ASSERT_TRUE(storage.Load(target).ok());
  EXPECT_EQ(target.name, crate.name);
  Engine::Application::SetDataRoot({});
}

}  // namespace
}  // namespace Reliability

ENGINE_REFLECT(Reliability::NamedCrate, Tarnwick::CommonTools::SaveSystem::PersistableObject) {}
