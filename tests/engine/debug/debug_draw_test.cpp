// Gizmos and debug lines as the renderer will find them: what each call records, which
// components are drawn, and how long each shape lasts in render phases and game time.

#include "engine/debug/debug_draw.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/debug/debug.h"
#include "engine/debug/gizmos.h"
#include "tests/engine/math/math_printers.h"
#include "tests/support/scene_test_context.h"

namespace Engine {

// Painter components issue gizmo and debug-line calls from callbacks, the DebugDraw service
// collects the shapes, and a Render hook copies the list once per frame. Tests check the service's
// current list for what was recorded, and the copies for how many frames each shape was visible.
// Gizmos have to be switched on before a Step to be collected, while debug lines are kept without
// that. This printer lives in the shape's own namespace, where GoogleTest finds it by
// argument-dependent look-up, so that a failed comparison shows the fields.
void PrintTo(const DebugShape& s, std::ostream* os) {
  *os << "{kind " << static_cast<int>(s.kind) << ", from " << ::testing::PrintToString(s.from) << ", to "
      << ::testing::PrintToString(s.to) << ", center " << ::testing::PrintToString(s.center) << ", size "
      << ::testing::PrintToString(s.size) << ", radius " << s.radius << ", rotation "
      << ::testing::PrintToString(s.rotation) << ", color " << ::testing::PrintToString(s.color) << ", lifetime "
      << static_cast<int>(s.lifetime) << "}";
}

namespace Testing {
namespace {

/// Draws whatever the test gives it, from OnDrawGizmos and (when set) from Update.
class DdPainter : public Component {
 public:
  void OnDrawGizmos() override {
    // Counted even when no callback is set, so a count of zero proves that the pass never reached
    // this component.
    ++gizmoCalls;
    if (gizmos) gizmos(*this);
  }
  void Update() override {
    // The painter passes itself, which lets a callback change its own component, for example to
    // draw in one frame only.
    if (update) update(*this);
  }
  std::function<void(DdPainter&)> gizmos;
  std::function<void(DdPainter&)> update;
  int gizmoCalls = 0;
};

}  // namespace
}  // namespace Testing
}  // namespace Engine

ENGINE_REFLECT(Engine::Testing::DdPainter, Engine::Component) {}

namespace Engine::Testing {
namespace {

using ::testing::SizeIs;

// Vectors, rotations and colours use their own `==`, while the radius is a bare float and gets a
// tolerance. Lifetime is compared too, so an expected shape that leaves it out demands the default
// value.
bool SameShape(const DebugShape& a, const DebugShape& b) {
  return a.kind == b.kind && a.from == b.from && a.to == b.to && a.center == b.center && a.size == b.size &&
         std::abs(a.radius - b.radius) < 1e-5f && a.rotation == b.rotation && a.color == b.color &&
         a.lifetime == b.lifetime;
}
// Pointwise hands over a pair of the actual and the expected element, and also requires both lists
// to have the same length and order.
MATCHER(ShapesMatch, "") { return SameShape(std::get<0>(arg), std::get<1>(arg)); }

/// A world with the debug-drawing service and a stand-in renderer: a Render hook, after the gizmo
/// pass, that keeps a copy of what each frame's drawing finds.
class DebugDrawTest : public SceneTestContext {
 protected:
  DebugDrawTest() : draw(world().GetService<DebugDraw>()) {
    // Adds one entry per frame, empty or not, so rendered[0] is the first frame. The copy is
    // needed because the service's own list changes from frame to frame.
    world().AddHook(Stage::Render, [this] { rendered.push_back(draw.Shapes()); });
  }
  // Passing nullptr gives a painter that draws no gizmos, for tests that only use its Update.
  DdPainter& AddPainter(const char* name, std::function<void(DdPainter&)> gizmos) {
    auto& painter = world().CreateEntity(name).AddComponent<DdPainter>();
    painter.gizmos = std::move(gizmos);
    return painter;
  }
  /// Steps `frames` frames of 0.25 s of game time (exact in binary, so expiry times compare exactly).
  void StepQuarters(int frames) { Step(frames, 0.25); }
  /// How many of the render phases so far saw a line ending at `to`.
  int RendersWithLineTo(Vector3 to) const {
    int count = 0;
    for (const auto& shapes : rendered)
      for (const DebugShape& s : shapes)
        if (s.kind == DebugShapeKind::Line && s.to == to) {
          ++count;
          // One match is enough: the result counts render phases, and two equal lines in one phase
          // must not count twice.
          break;
        }
    return count;
  }

  DebugDraw& draw;
  std::vector<std::vector<DebugShape>> rendered;
};

TEST_F(DebugDrawTest, EachGizmoCallRecordsItsShapeInTheColourCurrentAtTheCall) {
  struct Case {
    std::function<void()> call;
    DebugShape expected;
  };
  const Color orange{1, 0.5f, 0, 1};
  const std::vector<Case> cases = {
      {[] {
         Gizmos::DrawLine({1, 2, 3}, {4, 5, 6});
       },
       {.kind = DebugShapeKind::Line, .from = {1, 2, 3}, .to = {4, 5, 6}}},
      {[] {
         // A ray is recorded as a line that ends at origin plus direction: {1, 0, 0} + {0, 0, 2}
         // gives {1, 0, 2}.
         Gizmos::DrawRay({1, 0, 0}, {0, 0, 2});
       },
       {.kind = DebugShapeKind::Line, .from = {1, 0, 0}, .to = {1, 0, 2}}},
      {[] {
         Gizmos::DrawWireSphere({0, 1, 0}, 2.5f);
       },
       {.kind = DebugShapeKind::WireSphere, .center = {0, 1, 0}, .radius = 2.5f}},
      {[] {
         Gizmos::DrawSphere({0, 0, 7}, 0.5f);
       },
       {.kind = DebugShapeKind::Sphere, .center = {0, 0, 7}, .radius = 0.5f}},
      {[] {
         Gizmos::DrawWireCube({1, 1, 1}, {2, 3, 4});
       },
       {.kind = DebugShapeKind::WireCube, .center = {1, 1, 1}, .size = {2, 3, 4}}},
      {[] {
         Gizmos::DrawCube({-1, 0, 0}, {1, 1, 1});
       },
       {.kind = DebugShapeKind::Cube, .center = {-1, 0, 0}, .size = {1, 1, 1}}},
  };
  // Paired with the cases by index, so a new case needs a colour here as well. The last one is
  // fully clear, and its shape must still be recorded.
  const std::vector<Color> colours = {Color::Red(), Color::Green(),  Color::Blue(),
                                      orange,       Color::Yellow(), Color::Clear()};
  std::vector<DebugShape> expected;
  for (size_t i = 0; i < cases.size(); ++i) {
    expected.push_back(cases[i].expected);
    expected.back().color = colours[i];
  }
  AddPainter("painter", [&](DdPainter&) {
    for (size_t i = 0; i < cases.size(); ++i) {
      // The colour changes before each call. If it were read only at the end of the pass, all six
      // shapes would come out clear.
      Gizmos::SetColor(colours[i]);
      cases[i].call();
    }
  });
  draw.SetGizmosEnabled(true);
  Step();
  EXPECT_THAT(draw.Shapes(), ::testing::Pointwise(ShapesMatch(), expected));
}

TEST_F(DebugDrawTest, TheMatrixPlacesShapesAndEachComponentStartsFromWhiteAndTheIdentity) {
  // Points are scaled first, then rotated, then moved. The three scale factors differ, so a mix-up
  // of axes would show in the results.
  const GizmoMatrix placed{{10, 0, 0}, Quaternion::AngleAxis(90, Vector3::Up()), {2, 1, 3}};
  AddPainter("placed", [&](DdPainter&) {
    Gizmos::SetColor(Color::Blue());
    Gizmos::SetMatrix(placed);
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});  // +x scaled by 2, yawed onto -z
    // The centre {0, 0, 1} is scaled to {0, 0, 3}, turned onto +x as {3, 0, 0} and moved to {13,
    // 0, 0}. The size becomes {2, 1, 3} along the cube's own axes, and the rotation is stored
    // beside it.
    Gizmos::DrawWireCube({0, 0, 1}, {1, 1, 1});
    // A sphere has just one radius, so under unequal scale it takes the largest factor: 1 x 3 = 3.
    Gizmos::DrawWireSphere({0, 0, 0}, 1);
  });
  // Sets neither colour nor matrix, so any blue or offset in its line would have leaked from the
  // painter before it.
  AddPainter("plain", [](DdPainter&) { Gizmos::DrawLine({0, 0, 0}, {1, 0, 0}); });
  draw.SetGizmosEnabled(true);
  Step();

  const Quaternion yaw = placed.rotation;
  const std::vector<DebugShape> expected = {
      {.kind = DebugShapeKind::Line, .from = {10, 0, 0}, .to = {10, 0, -2}, .color = Color::Blue()},
      {.kind = DebugShapeKind::WireCube,
       .center = {13, 0, 0},
       .size = {2, 1, 3},
       .rotation = yaw,
       .color = Color::Blue()},
      {.kind = DebugShapeKind::WireSphere, .center = {10, 0, 0}, .radius = 3, .color = Color::Blue()},
      {.kind = DebugShapeKind::Line, .from = {0, 0, 0}, .to = {1, 0, 0}},
  };
  EXPECT_THAT(draw.Shapes(), ::testing::Pointwise(ShapesMatch(), expected));
}

TEST_F(DebugDrawTest, AnEntitysMatrixPlacesPointsWhereItsTransformDoes) {
  Entity& parent = world().CreateEntity("parent");
  parent.GetTransform().SetPosition({5, 1, -2});
  parent.GetTransform().SetEulerAngles({30, 45, 10});
  // The parent's scale is uniform on purpose of the comparison: unequal factors above a rotated
  // child would shear it, which position, rotation and scale alone cannot express.
  parent.GetTransform().SetLocalScale({2, 2, 2});
  Entity& child = world().CreateEntity("child");
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  child.GetTransform().SetLocalPosition({0, 3, 1});
  child.GetTransform().SetLocalEulerAngles({0, -60, 20});
  child.GetTransform().SetLocalScale({1, 0.5f, 3});

  const GizmoMatrix m = GizmoMatrix::Of(child.GetTransform());
  // The origin checks the position alone, the unit x adds rotation and scale on one axis, and the
  // last point mixes all three axes.
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{-2, 4, 0.5f}})
    EXPECT_EQ(m.MultiplyPoint(p), child.GetTransform().TransformPoint(p)) << ::testing::PrintToString(p);
}

// Each painter draws at its own x, so the centre tells whose sphere was recorded. The test walks
// through disabling, waking, destroying and switching gizmos off, and each stage builds on the
// state left by the one before.
TEST_F(DebugDrawTest, GizmosComeOnlyFromLiveComponentsAndOnlyWhileEnabled) {
  DdPainter& live = AddPainter("live", [](DdPainter&) { Gizmos::DrawSphere({1, 0, 0}, 1); });
  DdPainter& disabled = AddPainter("disabled", [](DdPainter&) { Gizmos::DrawSphere({2, 0, 0}, 1); });
  disabled.SetEnabled(false);
  DdPainter& asleep = AddPainter("asleep", [](DdPainter&) { Gizmos::DrawSphere({3, 0, 0}, 1); });
  asleep.GetEntity().SetActive(false);
  // Gizmo calls outside a pass have nothing to show them and are dropped.
  live.update = [](DdPainter&) { Gizmos::DrawSphere({9, 9, 9}, 1); };

  Step();
  EXPECT_TRUE(draw.Shapes().empty()) << "gizmos are off by default";
  // With gizmos off the pass does not call OnDrawGizmos at all; it does more than discard the
  // shapes.
  EXPECT_EQ(live.gizmoCalls, 0);

  draw.SetGizmosEnabled(true);
  Step();
  ASSERT_THAT(draw.Shapes(), SizeIs(1));
  EXPECT_EQ(draw.Shapes()[0].center, (Vector3{1, 0, 0}));
  // One painter is disabled as a component and the other through its inactive entity; a sum of
  // zero covers both.
  EXPECT_EQ(disabled.gizmoCalls + asleep.gizmoCalls, 0);

  live.SetEnabled(false);
  asleep.GetEntity().SetActive(true);
  Step();
  ASSERT_THAT(draw.Shapes(), SizeIs(1)) << "the disabled component's sphere is gone, the woken one's is there";
  EXPECT_EQ(draw.Shapes()[0].center, (Vector3{3, 0, 0}));

  world().Destroy(asleep.GetEntity());  // between frames: gone at the end of the next one
  Step();
  EXPECT_THAT(draw.Shapes(), SizeIs(1)) << "still live during the frame it is destroyed in";
  Step();
  EXPECT_TRUE(draw.Shapes().empty());

  // Brings back a shape first, so that the empty list after switching gizmos off cannot come from
  // there being nothing to draw.
  live.SetEnabled(true);
  Step();
  ASSERT_THAT(draw.Shapes(), SizeIs(1));
  draw.SetGizmosEnabled(false);
  Step();
  EXPECT_TRUE(draw.Shapes().empty()) << "turning gizmos off drops the last pass's shapes";
}

TEST_F(DebugDrawTest, EachFrameReplacesTheLastFramesGizmos) {
  float x = 0;
  AddPainter("mover", [&](DdPainter&) {
    // `x` is captured by reference and set before each Step, so a shape kept from an earlier frame
    // would show an old end point.
    Gizmos::DrawLine({0, 0, 0}, {x, 0, 0});
    Debug::DrawLine({0, 0, 0}, {0, x, 0});  // a one-frame line from the pass: this frame's render only
  });
  draw.SetGizmosEnabled(true);
  for (int frame = 1; frame <= 3; ++frame) {
    x = static_cast<float>(frame);
    Step();
    ASSERT_THAT(draw.Shapes(), SizeIs(2)) << "frame " << frame;
    EXPECT_EQ(draw.Shapes()[0].to, (Vector3{x, 0, 0}));
    EXPECT_EQ(draw.Shapes()[1].to, (Vector3{0, x, 0}));
  }
  // The list after a Step could hide a line that arrived too late for rendering; the copies show
  // that both shapes were there in each render phase.
  EXPECT_THAT(rendered, ::testing::Each(SizeIs(2)));
}

TEST_F(DebugDrawTest, AnExceptionInOneOnDrawGizmosDoesNotStopTheOthers) {
  AddPainter("broken", [](DdPainter&) {
    Gizmos::SetColor(Color::Red());
    // Only the position is given. Rotation and scale keep their neutral defaults, so the line runs
    // from x = 100 to x = 101.
    Gizmos::SetMatrix({{100, 0, 0}});
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
    throw AuthoringError("gizmo failed");
  });
  AddPainter("after", [](DdPainter&) { Gizmos::DrawLine({0, 0, 0}, {0, 1, 0}); });
  draw.SetGizmosEnabled(true);
  Step();

  // The red line stays because it was recorded before the throw. The second line shows that the
  // colour and matrix of the failed call were reset.
  const std::vector<DebugShape> expected = {
      {.kind = DebugShapeKind::Line, .from = {100, 0, 0}, .to = {101, 0, 0}, .color = Color::Red()},
      {.kind = DebugShapeKind::Line, .from = {0, 0, 0}, .to = {0, 1, 0}},  // white, unplaced
  };
  EXPECT_THAT(draw.Shapes(), ::testing::Pointwise(ShapesMatch(), expected));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "gizmo failed"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "broken"));
}

TEST_F(DebugDrawTest, ALineWithoutADurationIsSeenByExactlyOneRenderPhase) {
  // Drawn in Update: this frame's render phase. Drawn between frames or after the gizmo pass:
  // the next frame's. Gizmos stay off throughout: debug lines do not need them.
  DdPainter& painter = AddPainter("painter", nullptr);
  // Both callbacks share this counter: Update raises it, and the render hook later in the same
  // frame reads it.
  int frame = 0;
  painter.update = [&](DdPainter&) {
    if (++frame == 2) Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::Green());
  };
  // Added after the fixture's own Render hook and run after it, so this ray misses frame 2's copy
  // and is first seen in frame 3.
  world().AddHook(Stage::Render, [&] {
    if (frame == 2) Debug::DrawRay({0, 0, 0}, {0, 2, 0});
  });
  Debug::DrawLine({0, 0, 0}, {3, 0, 0});  // before the first frame
  Step(5);

  ASSERT_THAT(rendered, SizeIs(5));
  EXPECT_EQ(RendersWithLineTo({3, 0, 0}), 1);
  EXPECT_THAT(rendered[0], SizeIs(1));
  EXPECT_EQ(RendersWithLineTo({1, 0, 0}), 1);
  ASSERT_THAT(rendered[1], SizeIs(1)) << "drawn in frame 2's Update";
  EXPECT_EQ(RendersWithLineTo({0, 2, 0}), 1);
  EXPECT_THAT(rendered[2], SizeIs(1)) << "drawn after frame 2's renderer, so seen in frame 3";
  EXPECT_EQ(rendered[1][0].color, Color::Green());
  EXPECT_EQ(rendered[1][0].lifetime, DebugLifetime::OneFrame);
  EXPECT_TRUE(draw.Shapes().empty());
}

TEST_F(DebugDrawTest, ALineWithADurationLastsThatManySecondsOfGameTime) {
  // Frames of 0.25 s; each line is drawn in the first frame's Update, at game time 0.25, and the
  // render phases come at 0.25, 0.5, 0.75, ...
  struct Case {
    float duration;
    int renders;
  };
  // A line is shown while game time is before its start plus its duration. Drawn at 0.25 with 0.5
  // s it ends at 0.75 and is seen at 0.25 and 0.5; with 1.1 s it ends at 1.35 and is seen five
  // times, up to 1.25. Zero and negative durations mean one render phase.
  const std::vector<Case> cases = {{0, 1}, {-1, 1}, {0.01f, 1}, {0.25f, 1}, {0.5f, 2}, {1.0f, 4}, {1.1f, 5}};
  DdPainter& painter = AddPainter("painter", nullptr);
  // All the lines are drawn in one Update, and the hook then removes itself so that later frames
  // add no copies. Line i ends at x = i + 1, which keeps the counts apart.
  painter.update = [&](DdPainter& self) {
    for (size_t i = 0; i < cases.size(); ++i)
      Debug::DrawLine({0, 0, 0}, {static_cast<float>(i + 1), 0, 0}, Color::Red(), cases[i].duration);
    self.update = nullptr;
  };
  // Eight frames reach game time 2.0, beyond the longest expiry at 1.35, so the list must be empty
  // afterwards.
  StepQuarters(8);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(RendersWithLineTo({static_cast<float>(i + 1), 0, 0}), cases[i].renders)
        << "duration " << cases[i].duration;
  EXPECT_TRUE(draw.Shapes().empty());
}

TEST_F(DebugDrawTest, DurationsCountGameTimeSoATimeScaleOfZeroHoldsALine) {
  Time::SetTimeScale(0);
  // Drawn at game time 0, so it expires at 0.5, a moment that does not come nearer while the scale
  // is zero.
  Debug::DrawRay({0, 0, 0}, {1, 0, 0}, Color::White(), 0.5f);
  Debug::DrawRay({0, 0, 0}, {2, 0, 0});  // one-frame lines still go after one render phase
  StepQuarters(10);
  EXPECT_EQ(RendersWithLineTo({1, 0, 0}), 10);
  EXPECT_EQ(RendersWithLineTo({2, 0, 0}), 1);

  Time::SetTimeScale(1);
  StepQuarters(1);  // game time 0.25
  EXPECT_EQ(RendersWithLineTo({1, 0, 0}), 11);
  StepQuarters(1);  // game time 0.5: its half second of game time is over
  // The count stays at 11 because a line is already gone in the render phase that falls exactly on
  // its expiry time.
  EXPECT_EQ(RendersWithLineTo({1, 0, 0}), 11);
  EXPECT_TRUE(draw.Shapes().empty());
}

}  // namespace
}  // namespace Engine::Testing
