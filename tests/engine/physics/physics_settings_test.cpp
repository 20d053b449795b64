// physics.json: defaults when missing, names and numbers in the ignore list, one clear error for
// a malformed file, and the defaults in use after it.

#include "physics_test_context.h"

namespace Engine::Testing {
namespace {

// Checks how physics.json becomes PhysicsSettings, at two levels. Most tests load a file directly
// and look at the returned value or error; the last goes through the world, which logs the error
// and carries on with defaults. Read overwrites the same file on each call, so one test can try
// several texts in turn.
class PhysicsSettingsTest : public PhysicsTestContext {
 protected:
  Expected<PhysicsSettings> Read(const std::string& text) {
    WriteFile("config/physics.json", text);
    return PhysicsSettings::Load(world().AssetsRoot() / "config/physics.json");
  }
};

// Calls Load directly, since Read would create the file whose absence is being tested. A missing
// file has to give a value, not an error.
TEST_F(PhysicsSettingsTest, AMissingFileMeansEveryLayerCollides) {
  auto settings = PhysicsSettings::Load(world().AssetsRoot() / "config/physics.json");
  ASSERT_TRUE(settings.has_value());
  for (int a = 0; a < kLayerCount; ++a)
    for (int b = 0; b < kLayerCount; ++b) ASSERT_TRUE(settings.value().LayersCollide(a, b));
  EXPECT_EQ(settings.value().gravity, (Vector3{0, -9.81f, 0}));
}

// Names resolve through layerNames, so ["Runner", "Wall"] becomes layers 8 and 31, ignored in both
// orders. [3, 3] makes a layer ignore itself without affecting 3 against 8.
TEST_F(PhysicsSettingsTest, IgnoredPairsByNameOrNumberAreSymmetric) {
  auto settings = Read(R"({ "gravity": [0, -20, 0], "layerNames": { "8": "Runner", "31": "Wall" },
                            "ignore": [["Runner", "Wall"], [3, 3]] })");
  ASSERT_TRUE(settings.has_value()) << settings.error().message;
  const PhysicsSettings& s = settings.value();
  EXPECT_FALSE(s.LayersCollide(8, 31));
  EXPECT_FALSE(s.LayersCollide(31, 8));
  EXPECT_FALSE(s.LayersCollide(3, 3));
  EXPECT_TRUE(s.LayersCollide(8, 8));
  EXPECT_TRUE(s.LayersCollide(3, 8));
  EXPECT_EQ(s.NameToLayer("Wall"), 31);
  EXPECT_EQ(s.gravity.y, -20);
}

// The pointer leads to the offending element: /ignore/0/1 is the second entry of the first pair.
// Errors about the whole document have no pointer, so their message follows the file name
// directly.
TEST_F(PhysicsSettingsTest, AMalformedFileNamesTheFileAndPointer) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({ "gravity": [0, "down", 0] })", "/gravity: expected [x, y, z] in m/s², found"},
      {R"({ "ignore": [[8, "Nowhere"]] })", "/ignore/0/1: expected a layer number 0..31 or a name of layerNames"},
      {R"({ "ignore": [[8, 32]] })", "/ignore/0/1: expected a layer number"},
      {R"({ "layerNames": { "40": "Far" } })", "/layerNames/40: expected a layer number 0..31 as the key"},
      {R"({ "layers": {} })", "/layers: expected gravity, layerNames or ignore"},
      {R"([8, 9])", "physics.json: expected an object"},
      {R"({ "ignore": [[8, 9] )", "physics.json: not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto settings = Read(c.text);
    // Stops here on an unexpected success, because error() is only meaningful when there is no
    // value.
    ASSERT_FALSE(settings.has_value());
    EXPECT_NE(settings.error().message.find("config/physics.json"), std::string::npos) << settings.error().message;
    EXPECT_NE(settings.error().message.find(c.message), std::string::npos) << settings.error().message;
  }
}

TEST_F(PhysicsSettingsTest, TheWorldLogsAMalformedFileAndUsesTheDefaults) {
  // Written before physics() is first used, so that the world finds it. The gravity is valid by
  // itself, yet -9.81 is expected below: one bad entry discards the whole file.
  WriteFile("config/physics.json", R"({ "gravity": [0, -1, 0], "ignore": [[0]] })");
  EXPECT_TRUE(physics().Settings().LayersCollide(0, 0));
  EXPECT_EQ(physics().GetGravity(), (Vector3{0, -9.81f, 0}));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "/ignore/0: expected a pair [layer, layer]"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "using the default physics settings"));
}

}  // namespace
}  // namespace Engine::Testing
