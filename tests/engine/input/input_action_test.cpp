// Button actions: started and performed on the first press of a bound control, cancelled when the
// last held one is released, nothing while held or for a second control held alongside.

#include <gmock/gmock.h>

#include <functional>

#include "engine/core/errors.h"
#include "engine/core/scene_manager.h"
#include "input_test_context.h"

namespace Engine::Testing {
namespace {

using Input = std::function<void(ProgrammaticInputSource&)>;

// Drives a PlayerInput with scripted input and checks which callbacks its actions raise. Input is
// pushed to the programmatic source, Step() runs a frame that delivers it, and TakeCalls() hands
// over the callbacks recorded since it was last called. Input pushed without a Step() has
// therefore raised nothing yet. The table test covers plain sequences of frames, while the later
// tests change listeners or the component between or during frames.
struct Frame {
  Input input;  // made before the frame is stepped
  Calls expected;
};

// The frames run one after another on the same player, so a control pressed in one stays held
// until a later one releases it.
struct ActionCase {
  const char* name;
  std::vector<Frame> frames;
};

class InputActionTest : public InputTestContext {};

TEST_F(InputActionTest, FramesOfInputRaiseTheExpectedCallbacks) {
  const auto press = [](ProgrammaticInputSource& s) { s.Press(); };
  const auto release = [](ProgrammaticInputSource& s) { s.Release(); };
  const auto none = [](ProgrammaticInputSource&) {};
  // The callback names the control that caused it, which need not be the same at both ends. With
  // the pointer pressed first and space let go last, the action starts with pointer/press and is
  // cancelled with keyboard/space. Within one frame the order of the pushes decides.
  const ActionCase cases[] = {
      {"press starts and performs in one frame, holding repeats nothing, release cancels",
       {{press, {"started pointer/press", "performed pointer/press"}},
        {none, {}},
        {none, {}},
        {release, {"cancelled pointer/press"}},
        {none, {}}}},
      {"a second control held alongside raises nothing until the last one is released",
       {{press, {"started pointer/press", "performed pointer/press"}},
        {[](auto& s) { s.PressKey(Key::Space); }, {}},
        {release, {}},
        {[](auto& s) { s.ReleaseKey(Key::Space); }, {"cancelled keyboard/space"}}}},
      {"both controls pressed in one frame press the action once",
       {{[](auto& s) { s.Press(), s.PressKey(Key::Space); }, {"started pointer/press", "performed pointer/press"}},
        {[](auto& s) { s.Release(), s.ReleaseKey(Key::Space); }, {"cancelled keyboard/space"}}}},
      {"a press and release within one frame raise all three, in order",
       {{[](auto& s) { s.Press(), s.Release(); },
         {"started pointer/press", "performed pointer/press", "cancelled pointer/press"}}}},
      {"repeated downs of a held control and ups of a free one raise nothing",
       {{release, {}},
        {press, {"started pointer/press", "performed pointer/press"}},
        {press, {}},
        {[](auto& s) { s.Release(), s.Release(); }, {"cancelled pointer/press"}}}},
      {"controls the action is not bound to raise nothing",
       {{[](auto& s) { s.PressKey(Key::J), s.PressButton(GamepadButton::South); }, {}}}},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      c.frames[i].input(source());
      Step();
      EXPECT_EQ(TakeCalls(), c.frames[i].expected) << "frame " << i + 1;
    }
    // Lets go of every control the cases use, since the last case ends with J and the gamepad
    // button held. Releasing a free control raises nothing. The frame and the discarded calls keep
    // this clean-up out of the next case's expectations.
    source().Release(), source().ReleaseKey(Key::Space), source().ReleaseKey(Key::J);
    source().ReleaseButton(GamepadButton::South);
    Step();
    TakeCalls();
  }
}

TEST_F(InputActionTest, PhaseAndPressedStateFollowTheCallbacks) {
  InputAction& run = player().GetAction("Run");
  std::vector<std::pair<InputActionPhase, bool>> seen;
  const auto note = [&](const InputActionContext& c) {
    // Reads the action from inside the callback, so it must have been updated before its listeners
    // run: in `cancelled` it already counts as not pressed.
    seen.emplace_back(c.action.Phase(), c.action.IsPressed());
    EXPECT_EQ(c.phase, c.action.Phase());
  };
  run.started.AddListener(note);
  run.performed.AddListener(note);
  run.cancelled.AddListener(note);
  EXPECT_EQ(run.Phase(), InputActionPhase::Waiting);
  source().Press();
  Step();
  source().Release();
  Step();
  EXPECT_EQ(seen, (std::vector<std::pair<InputActionPhase, bool>>{
                      {InputActionPhase::Started, true},
                      {InputActionPhase::Performed, true},
                      {InputActionPhase::Cancelled, false},
                  }));
}

TEST_F(InputActionTest, RemovedListenersAreNotCalledAndEachActionHasItsOwn) {
  InputAction& run = player().GetAction("Run");
  int calls = 0;
  const auto id = run.started.AddListener([&](const InputActionContext&) { ++calls; });
  int jumps = 0;
  player().GetAction("Jump").started.AddListener([&](const InputActionContext&) { ++jumps; });
  source().Press();
  Step();
  run.started.RemoveListener(id);
  // The release is needed for the second press to start the action again; a repeated press of a
  // held control raises nothing, and `calls` would stay at 1 even with the listener still
  // attached.
  source().Release();
  source().Press();
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(jumps, 0);
  source().PressKey(Key::J);
  Step();
  EXPECT_EQ(jumps, 1);
}

TEST_F(InputActionTest, ADisabledPlayerInputHearsNothingAndOnEnablingTakesWhatIsHeldWithoutRaising) {
  source().Press();
  Step();
  TakeCalls();
  player().SetEnabled(false);
  source().Release();
  source().Press();
  Step();
  // Also covers the disabling itself: the pointer was held at that moment, yet no `cancelled` is
  // raised.
  EXPECT_EQ(TakeCalls(), Calls{});
  player().SetEnabled(true);
  Step();  // the pointer went down while the action was not listening: held, but not started
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_TRUE(player().GetAction("Run").IsPressed());
  // Releasing the control taken over on enabling raises `cancelled` although no `started` came
  // before it since then. Code that pairs the two callbacks must allow for this.
  source().Release();
  source().Press();
  Step();
  EXPECT_EQ(TakeCalls(), (Calls{"cancelled pointer/press", "started pointer/press", "performed pointer/press"}));
}

TEST_F(InputActionTest, ACallbackThatDisablesThePlayerInputEndsItsFrameOfEvents) {
  // Disabling from inside `started` stops the rest of that press too, so `performed` is missing
  // from the first expectation. The release and the space press later in the frame raise nothing,
  // but the source still keeps track of them: afterwards the pointer is free and space is held,
  // which is why the second part is cancelled by space.
  player().GetAction("Run").started.AddListener([this](const InputActionContext&) { player().SetEnabled(false); });
  source().Press();
  source().Release();
  source().PressKey(Key::Space);
  Step();
  EXPECT_EQ(TakeCalls(), Calls{"started pointer/press"});
  player().SetEnabled(true);  // space is held, so the action is pressed again
  source().ReleaseKey(Key::Space);
  source().PressKey(Key::Space);
  Step();
  // The started listener disables it again.
  EXPECT_EQ(TakeCalls(), (Calls{"cancelled keyboard/space", "started keyboard/space"}));
}

TEST_F(InputActionTest, AThrowingListenerIsReportedAndTheOthersStillRun) {
  InputAction& run = player().GetAction("Run");
  // The exception must not leave Step(). The recorded `started` and `performed` show that the
  // press carries on, and the log entry names the component and its entity.
  run.started.AddListener([](const InputActionContext&) { throw AuthoringError("bad wiring"); });
  source().Press();
  Step();
  EXPECT_EQ(TakeCalls(), (Calls{"started pointer/press", "performed pointer/press"}));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "bad wiring (PlayerInput on 'player')"));
}

TEST_F(InputActionTest, AMissingActionOrAssetIsAnAuthoringError) {
  // A direct caller gets the exception, for an unknown name as well as for one that differs only
  // in case.
  EXPECT_THROW(player().GetAction("Fly"), AuthoringError);
  EXPECT_THROW(player().GetAction("run"), AuthoringError);  // names are case-sensitive

  Entity& other = world().CreateEntity("nobody");
  other.AddComponent<PlayerInput>();  // OnEnable uses the empty `actions` field: reported, not thrown
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the field 'actions' is not set"));
}

}  // namespace
}  // namespace Engine::Testing
