// Key, controller button and pointer state: held, and went down / went up for exactly the frame it
// happened in.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "input_test_context.h"

namespace Engine::Testing {
namespace {

// Queues key, button, pointer and touch events on the context's programmatic source, advances the
// world with Step, and reads the outcome through the static Input queries. Queued events wait for
// the next Step, so an expectation must follow the Step that takes them in, and events queued
// before the same Step share one frame. Held state carries over between frames, while the
// went-down and went-up flags and the scroll delta describe a single frame.
class InputStateTest : public InputTestContext {};

TEST_F(InputStateTest, AKeyIsDownOnlyInTheFrameItWentDownAndUpOnlyInTheFrameItWentUp) {
  struct Expected {
    bool held, down, up;
  };
  const auto check = [](Key key, Expected e) {
    EXPECT_EQ(Input::GetKey(key), e.held);
    EXPECT_EQ(Input::GetKeyDown(key), e.down);
    EXPECT_EQ(Input::GetKeyUp(key), e.up);
  };
  source().PressKey(Key::P);
  Step();
  check(Key::P, {true, true, false});
  check(Key::Escape, {false, false, false});
  Step();
  check(Key::P, {true, false, false});
  source().PressKey(Key::P);  // a second down of a held key is not a new press
  Step();
  check(Key::P, {true, false, false});
  source().ReleaseKey(Key::P);
  Step();
  check(Key::P, {false, false, true});
  Step();
  check(Key::P, {false, false, false});
  // A tap that starts and ends within one frame leaves the key not held, yet both edges must still
  // be reported, or quick taps would be lost.
  source().PressKey(Key::F11);
  source().ReleaseKey(Key::F11);
  Step();
  check(Key::F11, {false, true, true});
}

TEST_F(InputStateTest, AControllerButtonIsDownOnlyInTheFrameItWentDown) {
  source().PressButton(GamepadButton::South);
  Step();
  EXPECT_TRUE(Input::GetButton(GamepadButton::South));
  EXPECT_TRUE(Input::GetButtonDown(GamepadButton::South));
  EXPECT_FALSE(Input::GetButtonDown(GamepadButton::East));
  source().PressButton(GamepadButton::South);
  Step();
  EXPECT_TRUE(Input::GetButton(GamepadButton::South));
  EXPECT_FALSE(Input::GetButtonDown(GamepadButton::South));
  // South's release and a whole DpadUp tap share this frame. The tap shows only in GetButtonDown,
  // since the button is up again when the frame's events are done.
  source().ReleaseButton(GamepadButton::South);
  source().PressButton(GamepadButton::DpadUp);
  source().ReleaseButton(GamepadButton::DpadUp);
  Step();
  EXPECT_FALSE(Input::GetButton(GamepadButton::South));
  EXPECT_FALSE(Input::GetButton(GamepadButton::DpadUp));
  EXPECT_TRUE(Input::GetButtonDown(GamepadButton::DpadUp));
}

TEST_F(InputStateTest, PointerFlagsLastOneFrameAndThePositionFollowsMovesAndPresses) {
  // Returns a copy of the current state at each call, so an expectation sees the latest Step and
  // not an earlier one.
  const auto pointer = [] { return Input::Pointer(); };
  source().MovePointer({100, 50});
  source().Press();
  Step();
  EXPECT_TRUE(pointer().down && pointer().wentDown && !pointer().wentUp);
  EXPECT_EQ(pointer().position.x, 100);
  EXPECT_EQ(pointer().position.y, 50);
  source().MovePointer({120, 60});
  Step();
  EXPECT_TRUE(pointer().down && !pointer().wentDown && !pointer().wentUp);
  EXPECT_EQ(pointer().position.x, 120);
  source().Release();
  Step();
  EXPECT_TRUE(!pointer().down && !pointer().wentDown && pointer().wentUp);
  Step();
  EXPECT_TRUE(!pointer().down && !pointer().wentDown && !pointer().wentUp);

  // The touch brings its own position, which replaces {120, 60} without a move event. The up event
  // gives none, so y stays 8.
  source().Push(InputEvent::Down(InputControl::TouchPress(), Vector2{7, 8}));
  source().Push(InputEvent::Up(InputControl::TouchPress()));
  Step();
  EXPECT_TRUE(!pointer().down && pointer().wentDown && pointer().wentUp) << "a tap within one frame";
  EXPECT_EQ(pointer().position.y, 8);
}

TEST_F(InputStateTest, TheFramesScrollingAddsUpAndStartsNoActionBoundToThePointerPress) {
  source().Scroll({0, 1});
  source().Scroll({0.5f, 2});
  Step();
  EXPECT_EQ(Input::Pointer().scrollDelta, (Vector2{0.5f, 3}));
  // "Run" is bound to the pointer press, so a wheel event mistaken for a press would leave a
  // "started" entry here.
  EXPECT_EQ(TakeCalls(), Calls{}) << "the wheel is no pointer press";
  EXPECT_FALSE(Input::Pointer().wentDown);
  Step();
  EXPECT_EQ(Input::Pointer().scrollDelta, (Vector2{}));
}

TEST_F(InputStateTest, TheMouseAndATouchHoldOnePointerUntilBothLetGo) {
  source().Press();
  source().Push(InputEvent::Down(InputControl::TouchPress()));
  Step();
  // The mouse lets go while the touch still holds, so the pointer stays down and the up edge waits
  // for the touch.
  source().Release();
  Step();
  EXPECT_TRUE(Input::Pointer().down);
  EXPECT_FALSE(Input::Pointer().wentUp);
  source().Push(InputEvent::Up(InputControl::TouchPress()));
  Step();
  EXPECT_TRUE(Input::Pointer().wentUp);
}

TEST_F(InputStateTest, ActionCallbacksSeeTheFramesFinalKeyAndPointerState) {
  // Both flags start as the opposite of what is expected below, so the test also fails if the
  // callback never runs.
  bool keyDownSeen = false, pointerDownSeen = true;
  player().GetAction("Run").started.AddListener([&](const InputActionContext&) {
    keyDownSeen = Input::GetKeyDown(Key::Space);
    pointerDownSeen = Input::Pointer().down;
  });
  // The space key comes second in the frame, the press is released within it.
  source().Press();
  source().Release();
  source().PressKey(Key::Space);
  Step();
  EXPECT_TRUE(keyDownSeen);
  EXPECT_FALSE(pointerDownSeen);
}

TEST_F(InputStateTest, InputMadeDuringAFrameIsSeenInTheNext) {
  bool pressed = false;
  // A press made after this frame's Input stage, as the autoplay bot's Update would.
  world().AddHook(Stage::Animation, [&] {
    // The flag keeps the hook to one press when it runs again in the second Step.
    if (!pressed) source().PressKey(Key::A), pressed = true;
  });
  Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::A));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::A));
}

}  // namespace
}  // namespace Engine::Testing
