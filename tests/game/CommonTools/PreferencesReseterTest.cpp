// The versioned wipe of the preferences: once per new version, never on an unreadable version.

#include <gtest/gtest.h>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"
#include "game/CommonTools/PreferencesReseter.h"
#include "tests/support/temp_folder.h"

namespace {

using Tarnwick::CommonTools::PreferencesReseter;

// Runs the preference wipe against real stores in a temporary folder, at first through the
// component as a scene would start it and at the end through the free function with stores of its
// own. The enciphered store keeps its entries inside the plain one, so a wipe has to clear both
// and then write the version back. Tests save one key through each store, run a reset and look at
// which keys are left.
struct PreferencesReseterFixture : ::testing::Test {
  Engine::Testing::TempFolder folder{"reseter"};
  Engine::World world;

  void SetUp() override {
    // The root is moved to this test's folder before the device store is reset, so that values
    // held from an earlier test are not seen in this one.
    Engine::Application::SetDataRoot(folder.Path());
    Engine::ResetDevicePreferencesForTests();
    // The enciphered store is initialised once per process; later calls keep the first key.
    ASSERT_TRUE(
        Engine::SecurePreferences().Init("reseter-test-password", "Stillrun-reseter-test-password").has_value());
  }
  void TearDown() override {
    // Runs before the members are destroyed, so the data root no longer points at the temporary
    // folder when that is removed.
    Engine::Application::SetDataRoot({});
    Engine::ResetDevicePreferencesForTests();
  }
  /// A boot as the level data makes it: a reseter that resets on start, for one frame.
  void Boot(int version) {
    Engine::Entity& entity = world.CreateEntity("Reseter");
    // Inactive until the fields are set, so that the component starts with the version under test.
    entity.SetActive(false);
    auto& reseter = entity.AddComponent<PreferencesReseter>();
    reseter.resetOnStart = true;
    reseter.resetVersion = version;
    entity.SetActive(true);
    world.Step(1.0 / 60);
    world.DestroyImmediate(entity);
  }
  static void SaveProgress() {
    ASSERT_TRUE(Engine::SecurePreferences().SetInt("current_level", 4).has_value());
    ASSERT_TRUE(Engine::DevicePreferences().SetInt("plain", 1).has_value());
  }
  static bool HasProgress() {
    return Engine::SecurePreferences().HasKey("current_level") && Engine::DevicePreferences().HasKey("plain");
  }
};

TEST_F(PreferencesReseterFixture, ANewVersionWipesOnceAndIsRecorded) {
  for (const bool freshDevice : {false, true}) {
    SCOPED_TRACE(freshDevice ? "a fresh device" : "version 1 stored");
    // Also removes the version recorded by the round before. With 2 still stored, Boot(2) would
    // find nothing to do and the second round would fail.
    ASSERT_TRUE(Engine::DevicePreferences().DeleteAll().has_value());
    if (!freshDevice) {
      ASSERT_TRUE(Engine::SecurePreferences().SetInt("reset_version", 1).has_value());
    }
    SaveProgress();
    // Version 2 differs from the stored 1 in the first round and meets no stored version in the
    // second; both lead to a wipe.
    Boot(2);
    EXPECT_FALSE(Engine::SecurePreferences().HasKey("current_level"));
    EXPECT_FALSE(Engine::DevicePreferences().HasKey("plain"));
    EXPECT_EQ(Engine::SecurePreferences().GetInt("reset_version", -1), 2);
    // The one key left is the enciphered version, which shows that it was written after the wipe
    // and that nothing else survived.
    EXPECT_EQ(Engine::DevicePreferences().Keys().size(), 1u);

    SaveProgress();
    Boot(2);
    EXPECT_TRUE(HasProgress()) << "the next start finds the version equal and keeps the data";
  }
}

TEST_F(PreferencesReseterFixture, ResetManuallyWipesWhateverTheVersionAndSaysSo) {
  Engine::LogCapture log;
  ASSERT_TRUE(Engine::SecurePreferences().SetInt("reset_version", 3).has_value());
  SaveProgress();
  auto& reseter = world.CreateEntity("Reseter").AddComponent<PreferencesReseter>();
  reseter.resetVersion = 3;
  // The stored version is 3 as well, so no reset is due.
  EXPECT_FALSE(reseter.HasToReset());
  reseter.IncreaseResetVersion();
  EXPECT_TRUE(reseter.HasToReset());
  // Back to the stored version, so that the wipe below can only come from the manual call and not
  // from a difference in versions.
  reseter.resetVersion = 3;
  reseter.ResetManually();
  EXPECT_FALSE(HasProgress());
  // The wipe removes the recorded version too; reading 3 and not the default -1 shows that it was
  // written again.
  EXPECT_EQ(Engine::SecurePreferences().GetInt("reset_version", -1), 3);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "<color=#00aa00ff>Player Prefs Reseted!</color>"));
}

TEST_F(PreferencesReseterFixture, AnUninitialisedEncipheredStoreIsRefusedAndNothingIsWiped) {
  Engine::Preferences device(folder.Path() / "other.json");
  ASSERT_TRUE(device.SetInt("plain", 1).has_value());
  // Init is left out on purpose: without its key the store cannot read the recorded version.
  Engine::EncipheredPreferences secure(device);
  Engine::LogCapture log;
  // Forcing skips the comparison of versions, but not the demand for an initialised store.
  for (const bool force : {false, true}) {
    const Engine::Expected<bool> reset = Tarnwick::CommonTools::ResetPreferences(device, secure, 2, force);
    ASSERT_FALSE(reset.has_value());
    EXPECT_NE(reset.error().message.find("the enciphered preferences store is not initialised"), std::string::npos);
    EXPECT_NE(reset.error().message.find("other.json"), std::string::npos);
  }
  EXPECT_TRUE(device.HasKey("plain"));
  // A second object reads the file afresh, so the key is shown to be still on disk and not just in
  // the memory of `device`.
  EXPECT_EQ(Engine::Preferences(folder.Path() / "other.json").GetInt("plain"), 1);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "refused before the store is touched";
}

}  // namespace
