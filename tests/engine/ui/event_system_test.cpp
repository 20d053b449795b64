/*
 * Drives the event system with mouse, touch and wheel input and checks which entities get which
 * pointer calls, and in what order. Input is queued through input(), Step() runs the frames that
 * handle it, and the results arrive on two paths: button clicks through TakeClicks(), and the
 * calls noted by PointerRecorder and LateProbe in one shared list, read through
 * TakePointerCalls(). Taking a list empties it, so each expectation covers only what happened
 * since the last take. Presses, moves and releases that must fall in different frames need a
 * Step() between them.
 */
#include "engine/ui/event_system.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/core/reflect.h"
#include "engine/input/input_event.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_event_context.h"

namespace Engine::Testing {
namespace {

// Recorders and probes on different entities write to this one list, which is what makes the order
// between them testable.
Names pointerCalls;

/// Notes every pointer event it gets as "<event> <entity>".
class PointerRecorder : public UiBehaviour {
 public:
  // The mask given to the base class names the same nine events that are overridden below; a new
  // override needs its flag here too.
  PointerRecorder()
      : UiBehaviour(kPointerEnter | kPointerExit | kPointerDown | kPointerUp | kPointerClick | kBeginDrag | kDrag |
                    kEndDrag | kScroll) {}
  void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("exit"); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
  void OnBeginDrag(const PointerEventData&) override { Note("beginDrag"); }
  void OnDrag(const PointerEventData&) override { Note("drag"); }
  void OnEndDrag(const PointerEventData&) override { Note("endDrag"); }
  void OnScroll(const PointerEventData& data) override {
    // The cast drops the fraction, so a scroll of -2 reads "scroll -2 list" with no decimals to
    // match.
    Note("scroll " + std::to_string(static_cast<int>(data.scrollDelta.y)));
  }

 private:
  void Note(const std::string& what) { pointerCalls.push_back(what + " " + GetEntity().GetName()); }
};

/// Notes its LateUpdate among the pointer calls; moves `moved` to the canvas's centre in the next
/// Update.
class LateProbe : public Component {
 public:
  void Update() override {
    if (moved) moved->anchoredPosition = {0, 0};
    // Cleared after one use, so later frames leave the target where it is.
    moved = nullptr;
  }
  void LateUpdate() override { pointerCalls.push_back("LateUpdate"); }
  RectTransform* moved = nullptr;
};

}  // namespace

ENGINE_REFLECT(Engine::Testing::PointerRecorder, Engine::UiBehaviour) {}
ENGINE_REFLECT(Engine::Testing::LateProbe, Engine::Component) {}

namespace {

class EventSystemTest : public UiEventContext {
 protected:
  // The list is global and outlives a test, so each test starts by emptying it.
  EventSystemTest() { pointerCalls.clear(); }
  static Names TakePointerCalls() { return std::exchange(pointerCalls, {}); }
};

TEST_F(EventSystemTest, AClickRaisesOnClickOnceAndAPressThatLeavesBeforeTheReleaseDoesNot) {
  Canvas& canvas = MakeCanvas();
  MakeButton(canvas.GetEntity(), "ok", {0, 0});
  Click({10, 5});
  // The extra frames would show a click raised a second time.
  Step(3);
  EXPECT_EQ(TakeClicks(), Names{"ok"});

  input().MovePointer(Pixel({0, 0}));
  input().Press();
  // The press gets a frame of its own over the button, so the later move is seen as leaving a
  // pressed button.
  Step();
  input().MovePointer(Pixel({300, 0}));
  Step();
  input().Release();
  Step();
  EXPECT_EQ(TakeClicks(), Names{});

  // Off the button, then back over it before the release: still the same press.
  input().MovePointer(Pixel({0, 0}));
  input().Press();
  Step();
  MoveTo({300, 0});
  MoveTo({20, 0});
  input().Release();
  Step();
  EXPECT_EQ(TakeClicks(), Names{"ok"});
}

TEST_F(EventSystemTest, APressIsCastAgainstItsOwnFramesLayoutAndHandledAfterLateUpdate) {
  Canvas& canvas = MakeCanvas();
  Image& target = MakeImage(canvas.GetEntity(), "target", {300, 0});
  target.GetEntity().AddComponent<PointerRecorder>();
  LateProbe& probe = world().CreateEntity("probe").AddComponent<LateProbe>();
  MoveTo({0, 0});
  // Drops the LateUpdate noted while the pointer was moved, so the next list holds the press frame
  // alone.
  TakePointerCalls();

  // The press comes in the frame whose Update brings the target under the pointer.
  probe.moved = target.GetEntity().GetComponent<RectTransform>();
  input().Press();
  Step();
  // The target stood at x = 300 until this frame's Update, so a cast against the previous layout
  // would have hit nothing. LateUpdate coming first shows that the pointer is handled after it.
  EXPECT_EQ(TakePointerCalls(), (Names{"LateUpdate", "enter target", "down target"}));
  input().Release();
  Step();
  EXPECT_EQ(TakePointerCalls(), (Names{"LateUpdate", "up target", "click target"}));
}

TEST_F(EventSystemTest, APressAndReleaseWithinOneFrameStillClicks) {
  Canvas& canvas = MakeCanvas();
  MakeButton(canvas.GetEntity(), "ok", {0, 0});
  input().MovePointer(Pixel({0, 0}));
  input().Press();
  input().Release();
  // Both events wait for this single frame; reading only the button's state at the end of the
  // frame would miss the press.
  Step();
  EXPECT_EQ(TakeClicks(), Names{"ok"});
}

TEST_F(EventSystemTest, APressReachesOnlyWhatIsDrawnOnTop) {
  struct Case {
    const char* name;
    bool acrossCanvases;
    bool coverBlocks;  // an image without handlers drawn over both
    bool coverIsTarget;
    Names clicked;
  } cases[] = {
      {"later sibling on top", false, false, false, {"top"}},
      {"higher sorting order on top, though made first", true, false, false, {"top"}},
      {"a plain image over them takes the press", false, true, true, {}},
      {"an image that is no raycast target lets it through", false, true, false, {"top"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Across canvases the top one is made first: the sorting order, not creation, decides.
    Canvas& upper = MakeCanvas(c.acrossCanvases ? 5 : 0);
    // Within one canvas, lower is the same object as upper, which is why it is destroyed below
    // only when there are two.
    Canvas& lower = c.acrossCanvases ? MakeCanvas(0) : upper;
    if (c.acrossCanvases) MakeButton(upper.GetEntity(), "top", {0, 0});
    MakeButton(lower.GetEntity(), "bottom", {0, 0});
    // Made after "bottom" and shifted by 20, so the click at x = 10 falls on both buttons and the
    // later sibling must win.
    if (!c.acrossCanvases) MakeButton(upper.GetEntity(), "top", {20, 0});
    if (c.coverBlocks) MakeImage(upper.GetEntity(), "cover", {0, 0}, {400, 400}).raycastTarget = c.coverIsTarget;
    Click({10, 0});
    EXPECT_EQ(TakeClicks(), c.clicked);
    // Canvases left over from one case would take the clicks of the next.
    world().DestroyImmediate(upper.GetEntity());
    if (c.acrossCanvases) world().DestroyImmediate(lower.GetEntity());
  }
}

TEST_F(EventSystemTest, ANonInteractableButtonRaisesNothing) {
  Canvas& canvas = MakeCanvas();
  Button& own = MakeButton(canvas.GetEntity(), "own", {-200, 0});
  // The two buttons are disabled in different ways: this one by its own flag, "grouped" by the
  // CanvasGroup on its parent.
  own.interactable = false;
  Image& panel = MakeImage(canvas.GetEntity(), "panel", {200, 0}, {300, 300});
  CanvasGroup& group = panel.GetEntity().AddComponent<CanvasGroup>();
  group.interactable = false;
  Button& grouped = MakeButton(panel.GetEntity(), "grouped", {0, 0});
  Click({-200, 0});
  Click({200, 0});
  // Press() is called directly as well, past the event system, so the button itself has to refuse.
  own.Press();
  grouped.Press();
  EXPECT_EQ(TakeClicks(), Names{});
  EXPECT_EQ(own.CurrentState(), Selectable::State::Disabled);
  EXPECT_EQ(grouped.CurrentState(), Selectable::State::Disabled);

  // Only the group's flag changes, and the button under it works again without being touched
  // itself.
  group.interactable = true;
  Click({200, 0});
  EXPECT_EQ(TakeClicks(), Names{"grouped"});
}

TEST_F(EventSystemTest, ATouchWorksLikeTheMouseAndLeavesNothingHoveredWhenItLifts) {
  Canvas& canvas = MakeCanvas();
  Button& button = MakeButton(canvas.GetEntity(), "ok", {100, 100});
  button.GetEntity().AddComponent<PointerRecorder>();
  input().Push(InputEvent::Down(InputControl::TouchPress(), Pixel({100, 100})));
  Step();
  input().Push(InputEvent::Up(InputControl::TouchPress(), Pixel({100, 100})));
  // The frames after the release give the exit time to arrive; a lifted touch has no position left
  // to hover at.
  Step(3);
  EXPECT_EQ(TakeClicks(), Names{"ok"});
  EXPECT_EQ(TakePointerCalls(), (Names{"enter ok", "down ok", "up ok", "click ok", "exit ok"}));
  // The button stays selected after the tap, although the pointer has left it.
  EXPECT_EQ(button.CurrentState(), Selectable::State::Selected);

  // A tap within one frame.
  input().Push(InputEvent::Down(InputControl::TouchPress(), Pixel({100, 100})));
  input().Push(InputEvent::Up(InputControl::TouchPress(), Pixel({100, 100})));
  // Press and release share a frame here, yet the calls must be the same, in the same order, as
  // for the slower tap.
  Step(2);
  EXPECT_EQ(TakeClicks(), Names{"ok"});
  EXPECT_EQ(TakePointerCalls(), (Names{"enter ok", "down ok", "up ok", "click ok", "exit ok"}));
}

TEST_F(EventSystemTest, EnterAndExitGoToTheEntitiesThePointerLeavesAndReaches) {
  Canvas& canvas = MakeCanvas();
  Image& group = MakeImage(canvas.GetEntity(), "group", {0, 0}, {400, 100});
  group.GetEntity().AddComponent<PointerRecorder>();
  MakeImage(group.GetEntity(), "left", {-100, 0}).GetEntity().AddComponent<PointerRecorder>();
  MakeImage(group.GetEntity(), "right", {100, 0}).GetEntity().AddComponent<PointerRecorder>();

  MoveTo({-100, 0});
  // Entering a child enters its parent as well, the child first.
  EXPECT_EQ(TakePointerCalls(), (Names{"enter left", "enter group"}));
  MoveTo({-90, 0});
  EXPECT_EQ(TakePointerCalls(), Names{});
  MoveTo({100, 0});
  // The group is an ancestor of both children, so the pointer never left it and it gets no call.
  EXPECT_EQ(TakePointerCalls(), (Names{"exit left", "enter right"}));
  MoveTo({0, 0});  // the group between its children
  // The pointer now hits the group directly, but it was already inside, so no second enter
  // follows.
  EXPECT_EQ(TakePointerCalls(), Names{"exit right"});
  MoveTo({0, 300});
  EXPECT_EQ(TakePointerCalls(), Names{"exit group"});
}

TEST_F(EventSystemTest, EventsGoToTheNearestAncestorThatHandlesThem) {
  Canvas& canvas = MakeCanvas();
  Image& card = MakeImage(canvas.GetEntity(), "card", {0, 0}, {300, 300});
  card.GetEntity().AddComponent<PointerRecorder>();
  // A second recorder on the same entity: both get each event, which is why every call is expected
  // twice.
  card.GetEntity().AddComponent<PointerRecorder>();
  MakeImage(card.GetEntity(), "icon", {0, 0}, {50, 50});
  Click({0, 0});
  // The icon has no handlers, so what hits it goes up to the card.
  EXPECT_EQ(TakePointerCalls(), (Names{"enter card", "enter card", "down card", "down card", "up card", "up card",
                                       "click card", "click card"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdGoesToItsHandlerAndCancelsTheClickOfAnother) {
  Canvas& canvas = MakeCanvas();
  Image& list = MakeImage(canvas.GetEntity(), "list", {0, 0}, {400, 400});
  list.GetEntity().AddComponent<PointerRecorder>();
  MakeButton(list.GetEntity(), "item", {0, 0});
  input().MovePointer(Pixel({0, 0}));
  input().Press();
  Step();
  MoveTo({0, EventSystem::kDragThreshold - 1});
  // One unit short of the threshold no drag begins. The list gets no "down" either, because the
  // button above it takes the press.
  EXPECT_EQ(TakePointerCalls(), Names{"enter list"});
  MoveTo({0, 40});
  MoveTo({0, 60});
  input().Release();
  Step();
  // The two moves past the threshold give one beginDrag and two drags. The item was pressed but
  // the list took the drag, so the release clicks nothing.
  EXPECT_EQ(TakePointerCalls(), (Names{"beginDrag list", "drag list", "drag list", "endDrag list"}));
  EXPECT_EQ(TakeClicks(), Names{});
}

TEST_F(EventSystemTest, TheWheelScrollsTheNearestScrollHandlerUnderThePointer) {
  Canvas& canvas = MakeCanvas();
  Image& list = MakeImage(canvas.GetEntity(), "list", {0, 0}, {400, 400});
  list.GetEntity().AddComponent<PointerRecorder>();
  MakeButton(list.GetEntity(), "item", {0, 0});
  MoveTo({0, 0});
  TakePointerCalls();
  input().Scroll({0, -2});
  Step();
  // The list reaches 200 up from its centre, so at 300 the second scroll has no handler under it
  // and only the exit is noted.
  MoveTo({0, 300});
  input().Scroll({0, 3});
  Step();
  EXPECT_EQ(TakePointerCalls(), (Names{"scroll -2 list", "exit list"}));
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheNextListenerStillRuns) {
  Canvas& canvas = MakeCanvas();
  Button& button = MakeButton(canvas.GetEntity(), "ok", {0, 0});
  button.onClick.AddListener([] { throw std::runtime_error("listener failed"); });
  int after = 0;
  // Added after the listener that throws, so it is reached only if the exception is caught for
  // each listener separately.
  button.onClick.AddListener([&after] { ++after; });
  Click({0, 0});
  EXPECT_EQ(TakeClicks(), Names{"ok"});
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "listener failed"));
  // The event system goes on: the next click works as the first did.
  Click({0, 0});
  EXPECT_EQ(after, 2);
}

TEST_F(EventSystemTest, AHandlerDestroyingWhatWasHitEndsNothingElse) {
  Canvas& canvas = MakeCanvas();
  Button& button = MakeButton(canvas.GetEntity(), "ok", {0, 0});
  // The button is destroyed in the middle of its own click, so the reference dangles afterwards
  // and the rest of the test uses only positions.
  button.onClick.AddListener([this, &button] { world().DestroyImmediate(button.GetEntity()); });
  Click({0, 0});
  EXPECT_EQ(TakeClicks(), Names{"ok"});
  Click({0, 0});
  EXPECT_EQ(TakeClicks(), Names{});
  // The empty error log shows that neither finishing the first click nor clicking the empty spot
  // stumbled over the destroyed entity.
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Engine::Testing
