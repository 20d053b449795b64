/*
 * Checks the enciphered store from both sides: through its own calls, and through the plain store
 * and the file beneath it, where the sealed names and values can be seen, copied and damaged. One
 * derived key serves the whole suite, while each test points the shared plain store at a new file,
 * so neither data nor asides carry over. The second fixture covers how the password and salt are
 * taken from the game config or the environment. Log captures count the reports, since a bad value
 * must be reported without being repeated at each read or shown in the message.
 */
#include "engine/storage/enciphered_preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/file_io.h"
#include "engine/base/game_config.h"
#include "engine/base/log.h"
#include "engine/storage/preferences.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::Not;
using Testing::ScopedEnvironment;
using testing::StartsWith;
using Testing::TempFolder;

constexpr std::string_view kPassword = "Qx5-harbour2Lm8";
constexpr std::string_view kSalt = "Stillrun-Qx5-harbour2Lm8";

// Deriving a key costs a few tenths of a second, so the suite derives one and each test reopens
// the underlying store, in place, on a file of its own.
class EncipheredPreferencesTest : public testing::Test {
 protected:
  // The enciphered store is built on the plain one and keeps working through it, so the plain
  // store must exist first and stay at the same address for the whole suite.
  static void SetUpTestSuite() {
    suiteFolder_.emplace("secure-test");
    store_.emplace(suiteFolder_->Path() / "unused.json");
    secure_.emplace(*store_);
    ASSERT_TRUE(secure_->Init(kPassword, kSalt).has_value());
  }
  static void TearDownTestSuite() {
    // Goes in the reverse of the building order, because the enciphered store refers to the plain
    // one.
    secure_.reset();
    store_.reset();
    suiteFolder_.reset();
  }

  // Assigns to the existing object instead of creating another, so the enciphered store still
  // refers to a live store and keeps its derived key.
  void SetUp() override {
    *store_ = Preferences(folder_ / "preferences.json");
    // Many tests provoke warnings and errors on purpose. LogCapture still sees them with the
    // console off.
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override { Log::SetConsoleEnabled(true); }

  // The name under which the last change stored `key`, found by comparing the store's keys.
  static std::string StoredNameOf(const std::function<void()>& change) {
    // Works only for a change that adds a name. Overwriting an existing key leaves the list as it
    // was, which fails the test and returns an empty string.
    const std::vector<std::string> before = store_->Keys();
    change();
    for (const std::string& key : store_->Keys()) {
      if (std::find(before.begin(), before.end(), key) == before.end()) return key;
    }
    ADD_FAILURE() << "the change added no key";
    return {};
  }

  Preferences& store() { return *store_; }
  EncipheredPreferences& secure() { return *secure_; }

  // Must be declared before folder_, which is initialised from its path.
  TempFolder temp_{"secure-test"};
  std::filesystem::path folder_ = temp_.Path();
  static inline std::optional<TempFolder> suiteFolder_;
  static inline std::optional<Preferences> store_;
  static inline std::optional<EncipheredPreferences> secure_;
};

TEST_F(EncipheredPreferencesTest, IntsAndStringsRoundTripAcrossARestart) {
  // The two limits show that the whole int range survives sealing, and no value here equals the
  // default of 7 used below, so a failed read can't pass for a good one.
  const std::vector<int> ints = {0, -1, 42, INT_MIN, INT_MAX};
  // The last string holds a zero byte in its middle. The explicit length of 3 keeps it, where a
  // plain literal would end after the first letter.
  const std::vector<std::string> strings = {"", "Ada", "ß ✓ \"quoted\"", std::string("a\0b", 3)};
  for (std::size_t i = 0; i < ints.size(); ++i) {
    ASSERT_TRUE(secure().SetInt("int" + std::to_string(i), ints[i]).has_value());
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    ASSERT_TRUE(secure().SetString("string" + std::to_string(i), strings[i]).has_value());
  }
  *store_ = Preferences(folder_ / "preferences.json");
  // The store was just reopened from its file, so these values come from disk and not from memory.
  for (std::size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(secure().GetInt("int" + std::to_string(i), 7), ints[i]) << i;
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(secure().GetString("string" + std::to_string(i), "default"), strings[i]) << i;
  }
  EXPECT_EQ(secure().GetInt("absent", 7), 7);
  EXPECT_EQ(secure().GetString("absent", "default"), "default");
}

TEST_F(EncipheredPreferencesTest, FileShowsNeitherKeyNamesNorValues) {
  ASSERT_TRUE(secure().SetInt("highest_unlocked_level", 123457).has_value());
  ASSERT_TRUE(secure().SetString("player_name", "Zephyrine").has_value());
  // Reads the sealed text itself: the plain store is asked for the name under which the enciphered
  // store put the entry. The same text under two keys must not give equal sealed values, or the
  // file would show which entries match.
  const std::string first =
      store().GetString(StoredNameOf([&] { ASSERT_TRUE(secure().SetString("a", "same").has_value()); }));
  const std::string second =
      store().GetString(StoredNameOf([&] { ASSERT_TRUE(secure().SetString("b", "same").has_value()); }));
  EXPECT_NE(first, second) << "each value needs a fresh nonce";

  Expected<std::string> file = ReadFile(store().File());
  ASSERT_TRUE(file.has_value());
  for (const char* clear : {"highest_unlocked_level", "player_name", "Zephyrine", "123457", "same"}) {
    EXPECT_THAT(file.value(), Not(HasSubstr(clear)));
  }
  EXPECT_THAT(store().Keys(), Each(StartsWith("e:")));
}

TEST_F(EncipheredPreferencesTest, AnotherPasswordReadsNothingAndOverwritesNothing) {
  ASSERT_TRUE(secure().SetInt("highest_unlocked_level", 5).has_value());
  const std::string saved = ReadFile(store().File()).value();
  // A second instance on the same plain store, with another key, stands for a program started with
  // the wrong password.
  EncipheredPreferences other(store());
  ASSERT_TRUE(other.Init("Zz9-otherpass4Kq", "Stillrun-Zz9-otherpass4Kq").has_value());
  EXPECT_FALSE(other.HasKey("highest_unlocked_level"));
  EXPECT_EQ(other.GetInt("highest_unlocked_level", -1), -1);

  // Nothing of the file opens under that key: it is kept aside as it was, where the right key
  // still reads it.
  std::vector<std::filesystem::path> asides;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    if (entry.path().filename().string().starts_with("preferences.json.corrupt-")) asides.push_back(entry.path());
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_EQ(ReadFile(asides[0]).value(), saved);
  *store_ = Preferences(asides[0]);
  // The suite's instance never lost the right key, and the plain store beneath it now reads the
  // file that was put aside.
  EXPECT_EQ(secure().GetInt("highest_unlocked_level", -1), 5);
}

TEST_F(EncipheredPreferencesTest, AlteredValuesReadAsAbsent) {
  // Both entries are valid at first. One is to be damaged, the other supplies a genuine sealed
  // value and must come through untouched.
  const std::string victim = StoredNameOf([&] { ASSERT_TRUE(secure().SetInt("victim", 1).has_value()); });
  const std::string source = StoredNameOf([&] { ASSERT_TRUE(secure().SetInt("source", 99).has_value()); });
  const std::string sealed = store().GetString(source);
  std::string flipped = sealed;
  // Picks a letter that differs from the one there, so the text is sure to change. For example 'A'
  // becomes 'B', and 'B' becomes 'A'. The length stays the same and the letter is one base64
  // allows, so the seal has to catch the change and not the decoding.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';

  struct Case {
    const char* what;
    std::function<Status()> alter;
  };
  LogCapture capture;
  for (const Case& c : {
           // Each change is made through the plain store, behind the enciphered one. This first
           // value is sealed correctly, but for another key, so it shows that a value is bound to
           // the name it was stored under.
           Case{"copied from another key", [&] { return store().SetString(victim, sealed); }},
           Case{"one character changed", [&] { return store().SetString(victim, flipped); }},
           Case{"truncated", [&] { return store().SetString(victim, sealed.substr(0, 20)); }},
           Case{"not base64", [&] { return store().SetString(victim, "%%%not base64%%%"); }},
           Case{"empty", [&] { return store().SetString(victim, ""); }},
           Case{"not a string", [&] { return store().SetInt(victim, 99); }},
       }) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.alter().has_value());
    // The default of -1 differs from both the victim's 1 and the source's 99, so neither the old
    // value nor the copied one can pass as absent.
    EXPECT_EQ(secure().GetInt("victim", -1), -1);
    EXPECT_FALSE(secure().HasKey("victim"));
  }
  EXPECT_EQ(secure().GetInt("source"), 99);
  // Six alterations, each read twice, make twelve failed reads and still a single warning.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u) << "reported once, not at every read";
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(EncipheredPreferencesTest, AnotherTypeReadsAsTheDefault) {
  ASSERT_TRUE(secure().SetString("text", "5").has_value());
  ASSERT_TRUE(secure().SetInt("number", 5).has_value());
  // The type is part of what is stored: the string "5" isn't parsed as a number, nor is the number
  // 5 turned into text. HasKey looks at the name alone and finds both.
  EXPECT_EQ(secure().GetInt("text", -1), -1);
  EXPECT_EQ(secure().GetString("number", "none"), "none");
  EXPECT_TRUE(secure().HasKey("text"));
  EXPECT_TRUE(secure().HasKey("number"));
}

TEST_F(EncipheredPreferencesTest, DeletingKeys) {
  // Remembers the name in the plain store, so the deletion can be checked there too and not only
  // through the enciphered view.
  const std::string stored = StoredNameOf([&] { ASSERT_TRUE(secure().SetInt("reset_version", 2).has_value()); });
  ASSERT_TRUE(secure().SetInt("highest_unlocked_level", 4).has_value());
  EXPECT_TRUE(secure().HasKey("reset_version"));

  ASSERT_TRUE(secure().DeleteKey("reset_version").has_value());
  EXPECT_FALSE(secure().HasKey("reset_version"));
  EXPECT_FALSE(store().HasKey(stored));
  EXPECT_TRUE(secure().HasKey("highest_unlocked_level"));
  // Deleting a key that was never set counts as success.
  EXPECT_TRUE(secure().DeleteKey("never set").has_value());

  // A reset of the device store takes the enciphered entries with it.
  ASSERT_TRUE(store().SetInt("plain", 1).has_value());
  ASSERT_TRUE(store().DeleteAll().has_value());
  EXPECT_FALSE(secure().HasKey("highest_unlocked_level"));
  EXPECT_EQ(secure().GetInt("highest_unlocked_level", -1), -1);
}

TEST_F(EncipheredPreferencesTest, SecondInitIsIgnored) {
  ASSERT_TRUE(secure().SetInt("level", 3).has_value());
  LogCapture capture;
  // The call succeeds but only warns. Had it taken the new password, the level stored under the
  // first key could no longer be read below.
  EXPECT_TRUE(secure().Init("Zz9-otherpass4Kq", "Stillrun-Zz9-otherpass4Kq").has_value());
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(secure().GetInt("level"), 3);
}

TEST_F(EncipheredPreferencesTest, UseBeforeInitIsReportedAndChangesNothing) {
  // Init is never called here, so there is no key. Reads give their defaults, changes return an
  // error, and each of the six calls below logs one error.
  EncipheredPreferences uninitialised(store());
  LogCapture capture;
  EXPECT_FALSE(uninitialised.SetInt("level", 3).has_value());
  EXPECT_FALSE(uninitialised.SetString("name", "Ada").has_value());
  EXPECT_FALSE(uninitialised.DeleteKey("level").has_value());
  EXPECT_EQ(uninitialised.GetInt("level", -1), -1);
  EXPECT_EQ(uninitialised.GetString("name", "none"), "none");
  EXPECT_FALSE(uninitialised.HasKey("level"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 6u);
  // Nothing may reach the store without a key, as plain text or otherwise.
  EXPECT_TRUE(store().Keys().empty());
}

// Init returns while the key is derived on the workers: whichever use comes first must wait for
// it, and read and write as the suite's store, whose key is long there, does.
TEST_F(EncipheredPreferencesTest, WhicheverUseComesFirstAfterInitWaitsForTheKey) {
  struct Case {
    const char* what;
    std::function<void(EncipheredPreferences&)> firstUse;
  };
  // Each case uses an instance of its own, since only the first use after Init can meet a key that
  // is still being derived.
  for (const Case& c : {
           Case{"GetInt", [](EncipheredPreferences& s) { EXPECT_EQ(s.GetInt("level", -1), 7); }},
           Case{"GetString", [](EncipheredPreferences& s) { EXPECT_EQ(s.GetString("name"), "Ada"); }},
           Case{"HasKey", [](EncipheredPreferences& s) { EXPECT_TRUE(s.HasKey("level")); }},
           Case{"IsInitialized", [](EncipheredPreferences& s) { EXPECT_TRUE(s.IsInitialized()); }},
           Case{"SetInt",
                [this](EncipheredPreferences& s) {
                  ASSERT_TRUE(s.SetInt("other", 3).has_value());
                  // Reads back through the suite's instance, which shows that both derived the
                  // same key from the same password and salt and look under the same stored name.
                  EXPECT_EQ(secure().GetInt("other", -1), 3);
                }},
           Case{"DeleteKey",
                [this](EncipheredPreferences& s) {
                  ASSERT_TRUE(s.DeleteKey("name").has_value());
                  EXPECT_FALSE(secure().HasKey("name"));
                }},
       }) {
    SCOPED_TRACE(c.what);
    // Sets both values anew for each case, so that what an earlier case changed or deleted doesn't
    // matter.
    ASSERT_TRUE(secure().SetInt("level", 7).has_value());
    ASSERT_TRUE(secure().SetString("name", "Ada").has_value());
    EncipheredPreferences opened(store());
    ASSERT_TRUE(opened.Init(kPassword, kSalt).has_value());
    c.firstUse(opened);
    // No case touches this entry, so it must still be readable after whichever use came first.
    EXPECT_EQ(opened.GetInt("level", -1), 7);
  }
}

TEST_F(EncipheredPreferencesTest, LogsNeitherValuesNorPasswords) {
  LogCapture capture;
  ASSERT_TRUE(secure().SetString("name", "Zephyrine").has_value());
  EXPECT_TRUE(secure().Init("Zz9-otherpass4Kq", "Stillrun-Zz9-otherpass4Kq").has_value());
  EncipheredPreferences uninitialised(store());
  EXPECT_EQ(uninitialised.GetString("name"), "");
  EXPECT_FALSE(uninitialised.Init("", "Stillrun-").has_value());
  // One entry for the second Init, one for the read without a key and one for the refused empty
  // password. The exact count makes sure that the loop below has messages to search.
  ASSERT_EQ(capture.Entries().size(), 3u);
  for (const LogEntry& entry : capture.Entries()) {
    for (const std::string_view secret :
         {std::string_view("Zephyrine"), std::string_view("Zz9-otherpass4Kq"), kPassword}) {
      EXPECT_THAT(entry.message + entry.context, Not(HasSubstr(secret)));
    }
  }
}

TEST_F(EncipheredPreferencesTest, SecureStoreLivesInTheDeviceStore) {
  // The root has to be set before the reset, which reopens the device store at the path that
  // follows from it.
  Application::SetDataRoot(folder_);
  ResetDevicePreferencesForTests();
  ASSERT_TRUE(SecurePreferences().Init(kPassword, kSalt).has_value());
  ASSERT_TRUE(SecurePreferences().SetInt("reset_version", 2).has_value());
  EXPECT_THAT(DevicePreferences().Keys(), testing::ElementsAre(StartsWith("e:")));
  // A separate store opened on the expected path sees the same names, so the entry really was
  // saved in that file.
  EXPECT_EQ(Preferences(folder_ / "data" / "preferences.json").Keys(), DevicePreferences().Keys());

  ASSERT_TRUE(DevicePreferences().DeleteAll().has_value());
  EXPECT_EQ(SecurePreferences().GetInt("reset_version", -1), -1);
  // The root is shared by the whole process and would otherwise still name this test's folder in
  // later tests.
  Application::SetDataRoot({});
}

class PreferencesSecretTest : public testing::Test {
 protected:
  // Uses EXPECT because the ASSERT macros return without a value and so can't stand in a function
  // that returns one. After a failure the caller gets an empty config.
  GameConfig Load(const std::string& text) {
    EXPECT_TRUE(WriteFileAtomically(folder_ / "game.json", text).has_value());
    Expected<GameConfig> config = GameConfig::Load(folder_ / "game.json");
    EXPECT_TRUE(config.has_value());
    return config ? config.value() : GameConfig();
  }

  TempFolder temp_{"secret-test"};
  std::filesystem::path folder_ = temp_.Path();
  // Unsets the variable for each test, so that a password in the environment of whoever runs the
  // tests can't replace the one in the config.
  ScopedEnvironment unset_{"STILLRUN_PREFERENCES_PASSWORD", std::nullopt};
};

TEST_F(PreferencesSecretTest, SaltIsTheProductNameAHyphenAndThePassword) {
  Expected<PreferencesSecret> secret =
      PreferencesSecretFromConfig(Load(R"({"preferences_password": "Ab3-cdefghij4Kl"})"));
  ASSERT_TRUE(secret.has_value()) << secret.error().message;
  EXPECT_EQ(secret.value().password, "Ab3-cdefghij4Kl");
  EXPECT_EQ(secret.value().salt, "Stillrun-Ab3-cdefghij4Kl");

  // The environment wins over the config, and the salt follows the password actually used. Leaving
  // the config's password in the salt would derive a different key.
  ScopedEnvironment overridden("STILLRUN_PREFERENCES_PASSWORD", "Env7#overridden");
  secret = PreferencesSecretFromConfig(Load(R"({"preferences_password": "Ab3-cdefghij4Kl"})"));
  ASSERT_TRUE(secret.has_value());
  EXPECT_EQ(secret.value().password, "Env7#overridden");
  EXPECT_EQ(secret.value().salt, "Stillrun-Env7#overridden");
}

TEST_F(PreferencesSecretTest, MissingOrEmptyPasswordIsAnError) {
  // A missing password and an empty one are the same error, whose message names the config key to
  // fill in.
  for (const char* text : {"{}", R"({"preferences_password": ""})"}) {
    SCOPED_TRACE(text);
    Expected<PreferencesSecret> secret = PreferencesSecretFromConfig(Load(text));
    ASSERT_FALSE(secret.has_value());
    EXPECT_THAT(secret.error().message, HasSubstr("preferences_password"));
  }
}

TEST_F(PreferencesSecretTest, ShippedConfigHasAWellFormedPassword) {
  // The variable leads to the source tree. Without it there is no config to look at, so the test
  // is skipped and doesn't fail.
  const char* source = std::getenv("STILLRUN_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "STILLRUN_SOURCE_DIR is set when run by CTest";
  Expected<GameConfig> config = GameConfig::Load(std::filesystem::path(source) / "assets" / "config" / "game.json");
  ASSERT_TRUE(config.has_value()) << config.error().message;
  Expected<PreferencesSecret> secret = PreferencesSecretFromConfig(config.value());
  ASSERT_TRUE(secret.has_value()) << secret.error().message;
  const std::string& password = secret.value().password;
  EXPECT_EQ(password.size(), 15u);
  // The lambda takes an unsigned char because isalnum is undefined for negative values, which a
  // plain char may hold. The password must be 15 characters with exactly one that is neither
  // letter nor digit, as in "Ab3-cdefghij4Kl".
  EXPECT_EQ(std::count_if(password.begin(), password.end(), [](unsigned char c) { return !std::isalnum(c); }), 1);
}

}  // namespace
}  // namespace Engine
