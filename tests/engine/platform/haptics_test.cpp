// The haptics switch and the light impact, on a virtual game controller.

#include "engine/platform/haptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/platform/virtual_pad.h"

namespace Engine::Testing {
namespace {

// Plays light impacts with the switch on and off and counts the rumbles that reach a virtual
// controller. The switch is static and outlasts a test, so TearDown turns it back on.
struct HapticsTest : ::testing::Test {
  void TearDown() override { Haptics::SetEnabled(true); }
};

TEST_F(HapticsTest, ALightImpactIsOneRumbleOnAnOpenControllerWhileOnAndNoneWhileOff) {
  EXPECT_TRUE(Haptics::IsEnabled()) << "haptics start on";
  struct Case {
    const char* name;
    bool enabled;
    int rumbles;
  };
  for (const Case& c : {Case{"on", true, 1}, Case{"off", false, 0}, Case{"on again", true, 1}}) {
    SCOPED_TRACE(c.name);
    // A new pad for each case starts its count at zero.
    VirtualPad pad;
    ASSERT_TRUE(pad.IsOpen());
    Haptics::SetEnabled(c.enabled);
    EXPECT_EQ(Haptics::IsEnabled(), c.enabled);
    Haptics::PlayLightImpact();
    EXPECT_EQ(pad.Rumbles(), c.rumbles);
  }
}

TEST_F(HapticsTest, ALightImpactWithoutTheControllerSubsystemLeavesSdlDown) {
  // Holds after the other test too, since each VirtualPad quits its subsystem when destroyed.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  Haptics::PlayLightImpact();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "a headless run must not start SDL";
}

}  // namespace
}  // namespace Engine::Testing
