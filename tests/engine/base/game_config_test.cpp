/*
 * Checks how a game's settings are loaded from JSON, overridden by environment variables and
 * refused when malformed. The fixture clears the variables it uses and writes each text to the
 * same game.json, which Load then reads. Lookups go through GetString, which consults the
 * environment at the time of the call, so a variable set after loading still counts.
 */
#include "engine/base/game_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using testing::HasSubstr;
using testing::Not;
using Testing::ScopedEnvironment;
using Testing::TempFolder;

class GameConfigTest : public testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    const std::filesystem::path file = folder_ / "game.json";
    EXPECT_TRUE(WriteFileAtomically(file, text).has_value());
    return file;
  }

  TempFolder temp_{"config-test"};
  std::filesystem::path folder_ = temp_.Path();
  // The variables start unset; one inherited from the shell would win over the file and break the
  // first checks.
  ScopedEnvironment password_{"STILLRUN_PREFERENCES_PASSWORD", std::nullopt};
  ScopedEnvironment endpoint_{"STILLRUN_ANALYTICS_ENDPOINT", std::nullopt};
  ScopedEnvironment host_{"STILLRUN_PROBE_HOST", std::nullopt};
};

TEST_F(GameConfigTest, ReadsSettingsThatTheEnvironmentOverrides) {
  Expected<GameConfig> config =
      GameConfig::Load(Write(R"({"preferences_password": "from-file", "probe.host": "example.com"})"));
  ASSERT_TRUE(config.has_value()) << config.error().message;
  EXPECT_EQ(config.value().GetString("preferences_password"), "from-file");
  EXPECT_EQ(config.value().GetString("probe.host"), "example.com");
  EXPECT_EQ(config.value().GetString("absent"), std::nullopt);

  password_.Set("from-environment");
  endpoint_.Set("https://collect.example");
  // Set but empty is still an override: it hides the file's "example.com" instead of falling back
  // to it.
  host_.Set("");
  EXPECT_EQ(config.value().GetString("preferences_password"), "from-environment");
  EXPECT_EQ(config.value().GetString("analytics_endpoint"), "https://collect.example");
  EXPECT_EQ(config.value().GetString("probe.host"), "");
  // A config that never loaded a file still answers from the environment.
  EXPECT_EQ(GameConfig().GetString("preferences_password"), "from-environment");
}

TEST_F(GameConfigTest, EnvironmentVariableNames) {
  EXPECT_EQ(GameConfig::EnvironmentVariableFor("preferences_password"), "STILLRUN_PREFERENCES_PASSWORD");
  EXPECT_EQ(GameConfig::EnvironmentVariableFor("probe.host-name2"), "STILLRUN_PROBE_HOST_NAME2");
  // Replacement goes byte by byte: the slash gives one underscore and é, two bytes in UTF-8, gives
  // two more, hence three at the end.
  EXPECT_EQ(GameConfig::EnvironmentVariableFor("Mixed Case/é"), "STILLRUN_MIXED_CASE___");
}

TEST_F(GameConfigTest, ErrorsNameTheFileAndPointerButNoValue) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // "Hush" stands for a secret: it must never reach an error text.
  const std::vector<Case> cases = {
      {R"({"preferences_password": "Hush-1234567ab" "x"})", "not valid JSON"},
      {R"({"preferences_password": "Hush)", "not valid JSON"},
      {R"(["Hush"])", "document root, found array"},
      {R"({"retries": 3})", "/retries: expected a string, found number"},
      {R"({"a/b~c": true})", "/a~1b~0c: expected a string, found boolean"},
      {R"({"probe": {"host": "Hush"}})", "/probe: expected a string, found object"},
      {R"({"retries": 1e400})", "/retries: a number too large to represent"},
      {R"({"preferences_password": "Hush-1", "preferences_password": "Hush-2"})",
       "/preferences_password: the key 'preferences_password' is given twice"},
  };
  // The two syntax errors sit right after or inside the secret, where a message quoting nearby
  // text would leak it. The key "a/b~c" shows JSON Pointer escaping: "~" becomes "~0" and "/"
  // becomes "~1", so the pointer reads /a~1b~0c.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::filesystem::path file = Write(c.text);
    Expected<GameConfig> config = GameConfig::Load(file);
    ASSERT_FALSE(config.has_value());
    EXPECT_THAT(config.error().message, HasSubstr(file.string()));
    EXPECT_THAT(config.error().message, HasSubstr(c.expected));
    EXPECT_THAT(config.error().message, Not(HasSubstr("Hush")));
  }

  const std::filesystem::path missing = folder_ / "missing.json";
  Expected<GameConfig> config = GameConfig::Load(missing);
  ASSERT_FALSE(config.has_value());
  EXPECT_THAT(config.error().message, HasSubstr(missing.string()));
}

}  // namespace
}  // namespace Engine
