// The player's on/off settings: what a first launch reads, what a toggle applies and saves, what
// survives a restart, and the vibrations setting on a virtual game controller.

#include <optional>
#include <string>
#include <vector>

#include "engine/analytics/engine_analytics.h"
#include "engine/analytics/publisher_analytics.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/platform/haptics.h"
#include "engine/storage/enciphered_preferences.h"
#include "engine/storage/preferences.h"
#include "game/Analytics/AnalyticsConsent.h"
#include "game/CommonTools/Managers.h"
#include "game/GameTemplate/Settings/AnalyticsPlayerSetting.h"
#include "game/GameTemplate/Settings/PlayerSettings.h"
#include "game/GameTemplate/Settings/VibrationsPlayerSetting.h"
#include "tests/engine/platform/virtual_pad.h"
#include "tests/game/GameTemplate/game_template_test_context.h"

namespace Tarnwick::GameTemplate::Settings::Testing {
namespace {

/// What a setting announced, in order: "on" or "off".
struct Announcements {
  // Listeners append here from both events, so one list keeps the order in which the two kinds of
  // announcement came.
  std::vector<std::string> seen;
  // Both listeners hold the address of this object, so it must neither move nor be destroyed while
  // the setting can still announce something.
  void Watch(BasicPlayerSetting& setting) {
    setting.Activated.AddListener([this] { seen.push_back("on"); });
    setting.Deactivated.AddListener([this] { seen.push_back("off"); });
  }
};

// Starts each test with empty preferences, through the base. Restart then keeps what was saved and
// FreshDevice throws it away, so pick the one that matches what a test means to carry over.
struct PlayerSettingsTest : GameTemplate::Testing::GameTemplateTestContext {
  // The haptics switch belongs to the process, not to the world: a test that leaves it off would
  // silence the rumbles the next one counts.
  void TearDown() override { Engine::Haptics::SetEnabled(true); }

  /// A PlayerSettings over `keys`, made as a scene would make it (fields before creation).
  PlayerSettings& MakePlayerSettings(std::vector<std::string> keys = {"vibrations", "sound"}) {
    Engine::Entity& entity = world().CreateEntity("Player Settings");
    // While the entity is inactive the component is added but not yet created, so the keys are in
    // place when activation loads their values into the table.
    entity.SetActive(false);
    auto& settings = entity.AddComponent<PlayerSettings>();
    settings.settingsKeys = std::move(keys);
    entity.SetActive(true);
    return settings;
  }
  // Without a key the component keeps the one it sets itself, such as "vibrations". Assigning the
  // key after AddComponent is early enough, because a setting reads its value in the first frame
  // and not when it is added.
  template <class Setting = BasicPlayerSetting>
  Setting& MakeSetting(std::optional<std::string> key = std::nullopt) {
    Engine::Entity& entity = world().CreateEntity("Setting");
    auto& setting = entity.AddComponent<Setting>();
    if (key) setting.key = *key;
    return setting;
  }
  /// The app quits and starts again over the same data folder: a new world, the store read anew.
  void Restart() {
    // The world goes first, so that no component of the old run is alive while the store is
    // dropped and read again. References taken before this call are dead afterwards.
    CloseWorld();
    Engine::ResetDevicePreferencesForTests();
    Reopen();
  }
  // An empty result means the key was never saved, which a plain GetInt could not tell apart from
  // a stored value.
  static std::optional<int> Stored(const char* key) {
    if (!Engine::SecurePreferences().HasKey(key)) return std::nullopt;
    return Engine::SecurePreferences().GetInt(key);
  }
};

TEST_F(PlayerSettingsTest, AFirstLaunchHasEverySettingOnAndVibrationsPlayALightImpact) {
  // Opened before the first frame, because the light impact of a setting that starts on is played
  // in that frame.
  Engine::Testing::VirtualPad pad;
  ASSERT_TRUE(pad.IsOpen());
  MakePlayerSettings();
  auto& vibrations = MakeSetting<VibrationsPlayerSetting>();
  auto& sound = MakeSetting("sound");
  Announcements vibrationsSaid, soundSaid;
  vibrationsSaid.Watch(vibrations);
  soundSaid.Watch(sound);
  EXPECT_EQ(vibrations.key, "vibrations");
  EXPECT_FALSE(vibrations.IsInitialized());
  EXPECT_FALSE(sound.IsInitialized());

  // Settings initialise here, not when they are added, so the listeners attached above hear the
  // first announcement too.
  Step(1);
  EXPECT_TRUE(vibrations.IsInitialized() && vibrations.State());
  EXPECT_TRUE(sound.IsInitialized() && sound.State());
  EXPECT_EQ(vibrationsSaid.seen, std::vector<std::string>{"on"});
  EXPECT_EQ(soundSaid.seen, std::vector<std::string>{"on"});
  EXPECT_TRUE(Engine::Haptics::IsEnabled());
  // Two settings came on, but only the vibrations one plays an impact.
  EXPECT_EQ(pad.Rumbles(), 1);
  EXPECT_EQ(Stored("vibrations"), std::nullopt) << "reading a setting saves nothing";
}

TEST_F(PlayerSettingsTest, TogglingVibrationsSwitchesHapticsSavesAndAnnounces) {
  MakePlayerSettings();
  auto& vibrations = MakeSetting<VibrationsPlayerSetting>();
  Step(1);
  // Attached after the first frame, so the initial "on" is not in this list.
  Announcements said;
  said.Watch(vibrations);

  // Opened after the first frame as well, which keeps the impact of the initial "on" out of the
  // count.
  Engine::Testing::VirtualPad pad;
  ASSERT_TRUE(pad.IsOpen());
  vibrations.Toggle();
  EXPECT_FALSE(vibrations.State());
  EXPECT_FALSE(Engine::Haptics::IsEnabled());
  EXPECT_EQ(Stored("vibrations"), 0);
  EXPECT_EQ(pad.Rumbles(), 0);
  // Asks the haptics directly, past the setting, to show that the switch itself holds the impact
  // back.
  Engine::Haptics::PlayLightImpact();
  EXPECT_EQ(pad.Rumbles(), 0) << "a light impact while vibrations are off";

  vibrations.Toggle();
  EXPECT_TRUE(vibrations.State());
  EXPECT_TRUE(Engine::Haptics::IsEnabled());
  EXPECT_EQ(Stored("vibrations"), 1);
  EXPECT_EQ(pad.Rumbles(), 1) << "the one light impact of switching on";
  EXPECT_EQ(said.seen, (std::vector<std::string>{"off", "on"}));
}

TEST_F(PlayerSettingsTest, ChoicesSurviveARestart) {
  MakePlayerSettings();
  auto& vibrations = MakeSetting<VibrationsPlayerSetting>();
  auto& sound = MakeSetting("sound");
  Step(1);
  // One toggle takes vibrations from on to off. Three take sound from on to off, on and off again,
  // so both end up stored as 0 and the last save has to win.
  vibrations.Toggle();
  sound.Toggle();
  sound.Toggle();
  sound.Toggle();

  Restart();
  EXPECT_EQ(CommonTools::Managers::Of(world()).Get<PlayerSettings>(), nullptr);
  // The switch outlives the world and is still off from the first run. Turning it on makes the
  // later check prove that the saved choice was applied again.
  Engine::Haptics::SetEnabled(true);
  MakePlayerSettings();
  auto& vibrationsAgain = MakeSetting<VibrationsPlayerSetting>();
  auto& soundAgain = MakeSetting("sound");
  // This key is not in the default list of MakePlayerSettings and was never saved, so neither the
  // table nor the store has a value for it.
  auto& other = MakeSetting("music");
  Step(1);
  EXPECT_FALSE(vibrationsAgain.State());
  EXPECT_FALSE(Engine::Haptics::IsEnabled()) << "the saved choice is applied on the first frame";
  EXPECT_FALSE(soundAgain.State());
  EXPECT_TRUE(other.State()) << "a setting never saved is on";
}

TEST_F(PlayerSettingsTest, AStoredValueReadsAsOnOnlyWhenItIsOne) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool on;
  };
  const Case cases[] = {
      {"missing", std::nullopt, true}, {"1", 1, true}, {"0", 0, false}, {"2", 2, false}, {"-1", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new world as well as an empty store: a PlayerSettings left from the
    // previous case would make the new one a duplicate, which is destroyed.
    FreshDevice();
    if (c.stored) {
      // Written before the PlayerSettings is made, since listed keys are loaded at its creation
      // and a later write would not be seen.
      ASSERT_TRUE(Engine::SecurePreferences().SetInt("sound", *c.stored).has_value());
    }
    MakePlayerSettings({"sound"});
    EXPECT_EQ(PlayerSettings::GetSettingKey("sound"), c.on) << "from the table";
    EXPECT_EQ(PlayerSettings::GetSettingKey("unlisted"), true) << "absent and unlisted";
  }
}

TEST_F(PlayerSettingsTest, AKeyOutsideTheTableIsReadFromTheStoreUntilSavedOnce) {
  MakePlayerSettings({"sound", "sound"});
  // This write comes after the load, when the absent key has already been taken as on, so the
  // table still answers on.
  ASSERT_TRUE(Engine::SecurePreferences().SetInt("sound", 0).has_value());
  EXPECT_TRUE(PlayerSettings::GetSettingKey("sound")) << "a listed key (listed twice) was loaded at creation";

  ASSERT_TRUE(Engine::SecurePreferences().SetInt("music", 0).has_value());
  EXPECT_FALSE(PlayerSettings::GetSettingKey("music"));
  ASSERT_TRUE(Engine::SecurePreferences().SetInt("music", 1).has_value());
  EXPECT_TRUE(PlayerSettings::GetSettingKey("music")) << "read again, not kept";

  // Saving writes the store and also puts the key in the table. The 1 written straight to the
  // store below therefore goes unnoticed, where before the save it would have been read.
  PlayerSettings::SaveSettingKey("music", false);
  EXPECT_EQ(Stored("music"), 0);
  ASSERT_TRUE(Engine::SecurePreferences().SetInt("music", 1).has_value());
  EXPECT_FALSE(PlayerSettings::GetSettingKey("music")) << "served from the table once saved";
}

TEST_F(PlayerSettingsTest, ASecondPlayerSettingsOrVibrationsSettingDestroysItsOwnEntity) {
  PlayerSettings& first = MakePlayerSettings();
  auto& vibrations = MakeSetting<VibrationsPlayerSetting>();
  Step(1);
  Engine::Testing::VirtualPad pad;
  ASSERT_TRUE(pad.IsOpen());
  // Held as Ref because both duplicates are destroyed during the next step: Get then gives null,
  // where a plain reference would dangle.
  Engine::Ref<PlayerSettings> secondSettings = MakePlayerSettings();
  Engine::Ref<VibrationsPlayerSetting> second = MakeSetting<VibrationsPlayerSetting>();
  Announcements said;
  said.Watch(*second);
  Step(1);
  EXPECT_FALSE(secondSettings.Get());
  EXPECT_FALSE(second.Get());
  EXPECT_EQ(CommonTools::Managers::Of(world()).Get<PlayerSettings>(), &first);
  EXPECT_EQ(CommonTools::Managers::Of(world()).Get<VibrationsPlayerSetting>(), &vibrations);
  EXPECT_TRUE(said.seen.empty());
  EXPECT_EQ(pad.Rumbles(), 0) << "the duplicate applied nothing";
}

TEST_F(PlayerSettingsTest, TheAnalyticsSettingIsTheConsentOfBothServices) {
  // The consent has to be in the world before the first frame, when the analytics setting looks
  // for it.
  world().CreateEntity("Analytics").AddComponent<Analytics::AnalyticsConsent>();
  MakePlayerSettings({"analytics"});
  auto& analytics = MakeSetting<AnalyticsPlayerSetting>();
  EXPECT_EQ(analytics.key, "analytics");
  Step(1);
  // The two services state the same choice in opposite senses: on is consent true and opt-out
  // false, off is consent false and opt-out true.
  EXPECT_TRUE(Engine::PublisherAnalytics::Current().Consent());
  EXPECT_FALSE(Engine::EngineAnalytics::Current().OptOut());

  analytics.Toggle();
  EXPECT_FALSE(Engine::PublisherAnalytics::Current().Consent());
  EXPECT_TRUE(Engine::EngineAnalytics::Current().OptOut());
  EXPECT_EQ(Stored("analytics"), 0);
}

TEST_F(PlayerSettingsTest, TheAnalyticsSettingWithoutAConsentIsAnAuthoringError) {
  MakePlayerSettings({"analytics"});
  auto& analytics = MakeSetting<AnalyticsPlayerSetting>();
  // The error is logged within the frame and the step returns normally. The setting just stays
  // uninitialised.
  Step(1);
  EXPECT_FALSE(analytics.IsInitialized());
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "no AnalyticsConsent is loaded"));
}

}  // namespace
}  // namespace Tarnwick::GameTemplate::Settings::Testing
