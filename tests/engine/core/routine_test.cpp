// Routines: what each wait resumes on, routines inside routines, stopping, and a routine that
// fails at run time.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/routine_scheduler.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

using Trace = std::vector<std::string>;
// Runs coroutines on a component and checks at which point of which frame they resume, when they
// are stopped and what a failure inside one does. The routines write to this shared trace as they
// pass their waits, and the table test adds a marker such as "|2" after each frame, so a position
// in the trace tells both frame and order. Routines are started from the owner's Start through a
// hook, which places their first part inside frame 1. The fixture clears the trace for a new test,
// and tests that reuse it clear it themselves.
Trace trace;

void Note(std::string what) { trace.push_back(std::move(what)); }

/// Owns the routines of a test; `onStart` runs in Start, inside the first frame it is live.
class RtOwner : public Component {
 public:
  Ref<Entity> target;  // the tests leave it empty
  // Must be set before the owner's first frame, since Start is the one place that calls it.
  std::function<void(RtOwner&)> onStart;
  void Start() override {
    if (onStart) onStart(*this);
  }
};

// Puts the fixed update into the trace, so that a routine's resumption can be placed before or
// after it.
class RtFixed : public Component {
 public:
  void FixedUpdate() override { Note("FixedUpdate"); }
};

// Does the same for the late update, and also shows that a frame ran on to that point after a
// routine failed.
class RtLate : public Component {
 public:
  void LateUpdate() override { Note("LateUpdate"); }
};

}  // namespace

// Registers the reference under the name that the missing reference test looks for in the error
// message.
ENGINE_REFLECT(Engine::Testing::RtOwner, Engine::Component) { type.Field("target", &RtOwner::target); }
ENGINE_REFLECT(Engine::Testing::RtFixed, Engine::Component) {}
ENGINE_REFLECT(Engine::Testing::RtLate, Engine::Component) {}

namespace {

Routine AfterNextFrame() {
  Note("begin");
  co_await WaitForNextFrame{};
  Note("next frame");
}

Routine AfterSeconds(double seconds) {
  co_await WaitForSeconds(seconds);
  Note("scaled seconds");
}

Routine AfterRealSeconds(double seconds) {
  co_await WaitForSecondsRealtime(seconds);
  Note("real seconds");
}

Routine AfterFixedStep() {
  co_await WaitForFixedUpdate{};
  Note("fixed step");
}

Routine AfterEndOfFrame() {
  co_await WaitForEndOfFrame{};
  Note("end of frame");
}

// Holds a pointer, not a copy, so that a later change is seen. The bool must outlive the routine;
// the tests pass a member of the fixture.
Routine Until(const bool* condition) {
  co_await WaitUntil([condition] { return *condition; });
  Note("condition met");
}

// The name is taken by value: the coroutine keeps its own copy, which is still valid when it is
// read after the wait.
Routine AfterSceneLoad(std::string scene) {
  co_await WaitFor(World::Current().Scenes().LoadSceneAsync(scene, LoadSceneMode::Additive));
  // Looks the scene up at the moment of resuming, so the trace tells whether it was there by then.
  Note(World::Current().Scenes().GetSceneByName(scene) ? "resumed, scene loaded" : "resumed, scene missing");
}

Routine Child() {
  Note("child begins");
  co_await WaitForNextFrame{};
  Note("child ends");
}

Routine Parent() {
  Note("parent begins");
  // The child runs at once up to its own first wait. When it ends, the parent goes on in the same
  // frame, without waiting for another.
  co_await Child();
  Note("parent resumes");
  co_await WaitForNextFrame{};
  Note("parent ends");
}

// Has no end of its own, so it shows how long a routine is kept alive: one entry for each frame in
// which it is resumed.
Routine Ticking(std::string name) {
  for (;;) {
    co_await WaitForNextFrame{};
    Note(name);
  }
}

Routine UseTarget(RtOwner& owner) {
  co_await WaitForNextFrame{};
  Note("using target");
  // The target is empty, so the routine fails here and the note below must not appear in the
  // trace.
  Note(owner.target->GetName());
  Note("after the missing target");
}

class RoutineTest : public SceneTestContext {
 public:
  RoutineTest() { trace.clear(); }
  RtOwner& MakeOwner(const std::string& name = "owner") { return world().CreateEntity(name).AddComponent<RtOwner>(); }
  // Lets a beforeFrame step reach the owner of the running case, which it is not passed.
  RtOwner* current = nullptr;
  RoutineHandle handle;
  bool condition = false;
};

TEST_F(RoutineTest, EachWaitResumesAtItsPointOfTheFrame) {
  WriteFile("scenes/extra.scene.json", R"({ "entities": [ { "id": "extra" } ] })");
  struct Case {
    const char* name;
    std::function<void(RoutineTest&, RtOwner&)> start;  // in Start of frame 1
    std::function<void(RoutineTest&, int frame)> beforeFrame;
    double frameSeconds;
    int frames;
    Trace expected;  // "|N" marks the end of frame N
  };
  const Case cases[] = {
      {"next frame",
       [](RoutineTest&, RtOwner& o) { o.StartRoutine(AfterNextFrame()); },
       {},
       1.0 / 60,
       2,
       {"begin", "|1", "next frame", "|2"}},
      {"scaled seconds stall at time scale 0, real seconds go on",
       [](RoutineTest&, RtOwner& o) {
         // Set inside frame 1, just before both waits begin, so they start under the same
         // conditions and differ only in the clock they follow.
         Time::SetTimeScale(0);
         o.StartRoutine(AfterSeconds(0.25));
         o.StartRoutine(AfterRealSeconds(0.25));
       },
       [](RoutineTest&, int frame) {
         // With frames of 0.1 s, the real wait of 0.25 s has seen 0.1, 0.2 and 0.3 s after frames
         // 2, 3 and 4, and ends in frame 4. The scaled wait gains nothing until time runs again in
         // frame 6, so it reaches 0.3 s in frame 8.
         if (frame == 6) Time::SetTimeScale(1);
       },
       0.1,
       8,
       {"|1", "|2", "|3", "real seconds", "|4", "|5", "|6", "|7", "scaled seconds", "|8"}},
      {"fixed step, right after FixedUpdate",
       [](RoutineTest&, RtOwner& o) {
         o.GetEntity().AddComponent<RtFixed>();
         // Waits for a single fixed step, so frame 3 shows FixedUpdate alone.
         o.StartRoutine(AfterFixedStep());
       },
       {},
       0.015,
       3,
       {"|1", "FixedUpdate", "fixed step", "|2", "FixedUpdate", "|3"}},
      {"predicate, checked after Update",
       [](RoutineTest& t, RtOwner& o) { o.StartRoutine(Until(&t.condition)); },
       [](RoutineTest& t, int frame) { t.condition = frame >= 3; },
       1.0 / 60,
       4,
       {"|1", "|2", "condition met", "|3", "|4"}},
      {"async scene load: the frame after it completes",
       [](RoutineTest&, RtOwner& o) {
         // Marks the completion of the load itself, which falls in frame 2, one frame ahead of the
         // routine's resumption.
         World::Current().Scenes().AddSceneLoaded([](Scene& s, LoadSceneMode) { Note("loaded " + s.GetName()); });
         o.StartRoutine(AfterSceneLoad("extra"));
       },
       {},
       1.0 / 60,
       3,
       {"|1", "loaded extra", "|2", "resumed, scene loaded", "|3"}},
      {"end of frame, after LateUpdate",
       [](RoutineTest&, RtOwner& o) {
         o.GetEntity().AddComponent<RtLate>();
         o.StartRoutine(AfterEndOfFrame());
       },
       {},
       1.0 / 60,
       2,
       {"LateUpdate", "end of frame", "|1", "LateUpdate", "|2"}},
      {"awaiting a routine runs it inside",
       [](RoutineTest&, RtOwner& o) { o.StartRoutine(Parent()); },
       {},
       1.0 / 60,
       3,
       {"parent begins", "child begins", "|1", "child ends", "parent resumes", "|2", "parent ends", "|3"}},
      {"stopped",
       [](RoutineTest& t, RtOwner& o) { t.handle = o.StartRoutine(Ticking("tick")); },
       [](RoutineTest& t, int frame) {
         // Runs ahead of frame 3, so the tick of frame 2 is the last one.
         if (frame == 3) t.current->StopRoutine(t.handle);
       },
       1.0 / 60,
       4,
       {"|1", "tick", "|2", "|3", "|4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The time scale is shared state that one of the cases changes, so it is set afresh for each.
    Time::SetTimeScale(1);
    // Each case starts with the fixed clock level with the frame clock, as in a new world.
    world().Time().fixedTime = world().Time().time;
    condition = false;
    RtOwner& owner = MakeOwner();
    current = &owner;
    // Assigned before the first Step, as Start runs in that frame. The captured case and fixture
    // outlive the owner, which is destroyed at the end of the pass.
    owner.onStart = [&](RtOwner& o) { c.start(*this, o); };
    trace.clear();
    for (int frame = 1; frame <= c.frames; ++frame) {
      // Cases that need no step between frames leave this empty, and calling an empty
      // std::function would throw.
      if (c.beforeFrame) c.beforeFrame(*this, frame);
      Step(1, c.frameSeconds);
      Note("|" + std::to_string(frame));
    }
    EXPECT_EQ(trace, c.expected);
    // Removes the owner so that the next case starts without it; the count then proves that no
    // routine outlived its entity.
    world().DestroyImmediate(owner.GetEntity());
    EXPECT_EQ(world().Routines().Count(), 0u);
  }
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(RoutineTest, ARoutineStopsWithItsEntityButNotWithItsComponent) {
  struct Case {
    const char* name;
    std::function<void(World&, Entity& parent, RtOwner&)> change;
    // 3 means the routine was untouched, 0 that it stopped at once, and 1 that it was resumed in
    // the frame of a deferred destruction and went at its end.
    int ticksAfter;  // over the three frames after the change
  };
  const Case cases[] = {
      {"component disabled", [](World&, Entity&, RtOwner& o) { o.SetEnabled(false); }, 3},
      {"entity deactivated", [](World&, Entity&, RtOwner& o) { o.GetEntity().SetActive(false); }, 0},
      {"parent deactivated", [](World&, Entity& parent, RtOwner&) { parent.SetActive(false); }, 0},
      {"entity deactivated and activated again",
       [](World&, Entity&, RtOwner& o) {
         o.GetEntity().SetActive(false);
         o.GetEntity().SetActive(true);
       },
       0},
      // A deferred destroy leaves the routine its frame: it goes at the end of it.
      {"entity destroyed", [](World& w, Entity&, RtOwner& o) { w.Destroy(o.GetEntity()); }, 1},
      {"component destroyed", [](World& w, Entity&, RtOwner& o) { w.Destroy(o); }, 1},
      {"component destroyed at once", [](World& w, Entity&, RtOwner& o) { w.DestroyImmediate(o); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entity& parent = world().CreateEntity("parent");
    RtOwner& owner = MakeOwner();
    // Needed for the case that deactivates the parent, and it lets one call at the end of the pass
    // remove both entities.
    owner.GetTransform().SetParent(&parent.GetTransform());
    owner.onStart = [](RtOwner& o) { o.StartRoutine(Ticking("tick")); };
    // Frame 1 runs Start and takes the routine to its first wait; frame 2 resumes it once, hence
    // the single tick.
    Step(2);
    EXPECT_EQ(trace, Trace{"tick"});
    trace.clear();
    c.change(world(), parent, owner);
    Step(3);
    EXPECT_EQ(trace.size(), static_cast<size_t>(c.ticksAfter));
    trace.clear();
    // Destroys the parent, not the owner, because some cases have already destroyed the owner or
    // its component and that reference may no longer be used.
    world().DestroyImmediate(parent);
  }
  EXPECT_EQ(world().Routines().Count(), 0u);
}

TEST_F(RoutineTest, AMissingReferenceUsedInARoutineLogsOneErrorAndTheFrameGoesOn) {
  RtOwner& owner = MakeOwner("gunner");
  owner.GetEntity().AddComponent<RtLate>();
  owner.onStart = [](RtOwner& o) {
    // Started ahead of the other routine, so the failure comes first and would show if it kept the
    // second from resuming.
    o.StartRoutine(UseTarget(o));
    o.StartRoutine(Ticking("other routine"));
  };
  Step(2);
  EXPECT_EQ(trace, (Trace{"LateUpdate", "using target", "other routine", "LateUpdate"}));
  // Stops the test here if nothing was logged, since the next line reads the last entry of the
  // log.
  ASSERT_EQ(log_.Count(LogLevel::Error), 1u);
  const std::string message = log_.Entries().back().message;
  EXPECT_THAT(message, testing::HasSubstr("RtOwner"));
  EXPECT_THAT(message, testing::HasSubstr("'gunner'"));
  EXPECT_THAT(message, testing::HasSubstr("'target'"));

  trace.clear();
  Step();
  // A further frame shows that the failed routine is not resumed and its error not logged again.
  EXPECT_EQ(trace, (Trace{"other routine", "LateUpdate"})) << "the failed routine has ended";
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace Engine::Testing
