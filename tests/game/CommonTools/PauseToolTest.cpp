// A pause key of the level data and the window's pause keys toggle one shared pause state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/pause.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/programmatic_input_source.h"
#include "game/CommonTools/PauseTool.h"

namespace {

using Engine::Key;
using Tarnwick::CommonTools::PauseTool;

// Drives the pause tool with scripted key presses and watches two things: the world's time scale
// and the order in which the tool's events were raised. A test makes the tool, adds the window's
// own key handling if it needs it, and then taps keys, each tap running whole frames of the world.
// Both listeners act on the one pause state of the world, which is what the tests of shared
// pausing rely on.
struct PauseToolFixture : ::testing::Test {
  Engine::World world;
  // Declared after the world, since members are initialised in that order and this one comes from
  // a service of the world. The world's input system takes ownership of the source; only a
  // reference stays here.
  Engine::ProgrammaticInputSource& input =
      world.GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  std::vector<std::string> raised;

  PauseTool& Make(std::string key = "p") {
    Engine::Entity& entity = world.CreateEntity("Pause");
    // Inactive until the key and the listeners are set, because the key name is checked on
    // activation: a wrong one is logged before any frame has run.
    entity.SetActive(false);
    PauseTool& tool = entity.AddComponent<PauseTool>();
    tool.pauseKey = std::move(key);
    tool.OnPause.AddListener([this] { raised.push_back("pause"); });
    tool.OnResume.AddListener([this] { raised.push_back("resume"); });
    entity.SetActive(true);
    return tool;
  }
  /// The window's keys as the game window reads them: P or Escape, in the frame's HostInput stage.
  void ListenLikeTheWindow() {
    world.AddHook(Engine::Stage::HostInput, [this] {
      if (Engine::Input::GetKeyDown(Key::P) || Engine::Input::GetKeyDown(Key::Escape))
        world.GetService<Engine::PauseState>().TogglePlayer();
    });
  }
  // Uses two frames: the press is seen in the first, and the release in the second lets a further
  // tap of the same key count as a new press.
  void Tap(Key key) {
    input.PressKey(key);
    world.Step(1.0 / 60);
    input.ReleaseKey(key);
    world.Step(1.0 / 60);
  }
};

TEST_F(PauseToolFixture, EachPressPausesOrResumesAtTheScaleBeforeThePause) {
  Make();
  // A scale other than the usual 1 shows that resuming restores the earlier value and not a
  // default.
  world.Time().timeScale = 0.5f;
  Tap(Key::P);
  EXPECT_EQ(world.Time().timeScale, 0);
  Tap(Key::P);
  EXPECT_EQ(world.Time().timeScale, 0.5f);
  Tap(Key::Space);
  EXPECT_EQ(raised, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(PauseToolFixture, TheWindowsKeysAndThePauseToolShareOnePause) {
  Make();
  ListenLikeTheWindow();
  world.Time().timeScale = 0.5f;
  Tap(Key::P);
  EXPECT_EQ(world.Time().timeScale, 0) << "both saw the press: one toggle, not a pause undone";
  Tap(Key::Escape);
  EXPECT_EQ(world.Time().timeScale, 0.5f) << "the window's Escape resumes the tool's pause";
  Tap(Key::Escape);
  Engine::PauseState& pause = world.GetService<Engine::PauseState>();
  // Two reasons now hold the pause: the player's, from the second Escape, and the lost focus. P
  // ends the first and the next line the second, after which 0.5 must be back.
  pause.Set(Engine::PauseReason::Focus, true);
  Tap(Key::P);
  pause.Set(Engine::PauseReason::Focus, false);
  EXPECT_EQ(world.Time().timeScale, 0.5f) << "resumed by the tool, then the focus came back";
  // Of the four taps only the two of P raise events: the first pauses, the last resumes. Both taps
  // of Escape change the pause without an event from the tool.
  EXPECT_EQ(raised, (std::vector<std::string>{"pause", "resume"}))
      << "the window's keys raise the tool's events only when the tool's key is pressed";
}

TEST_F(PauseToolFixture, AnUnknownKeyNameIsReportedWithTheField) {
  Engine::LogCapture log;
  Make("pee");
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the field 'pauseKey' names no key: 'pee'"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "PauseTool on 'Pause'"));
  Tap(Key::P);
  // An unknown name leaves the tool with no key at all; it does not fall back to P.
  EXPECT_TRUE(raised.empty());
}

}  // namespace
