// Inspector events wired in a scene file: listener order, arguments, entity targets, removed and
// destroyed listeners, an owner destroyed by its own event, and what a copy of the owner keeps.

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

using Calls = std::vector<std::string>;
// Shared by the listeners and the tests, because a listener made from a scene file has no link to
// the fixture. The fixture's constructor empties it, so no test sees calls from the one before.
Calls eventCalls;

void Note(const std::string& what) { eventCalls.push_back(what); }

// Streams the number to get its short form: 7.25 gives "7.25" and 3 gives "3", where
// std::to_string would give "7.250000".
std::string Text(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// One event per argument kind used in the tests: none, float, int and vector. The events without
// an argument differ in their targets, components for fired and an entity for toggled.
class EvSource : public Component {
 public:
  InspectorEvent<> fired;
  InspectorEvent<float> amount;
  InspectorEvent<int> count;
  InspectorEvent<> toggled;
  InspectorEvent<Vector3> moved;
};

/// Notes each call as "<entity>.<method>(<argument>)".
class EvListener : public Component {
 public:
  void Ping() { Note(GetEntity().GetName() + ".Ping"); }
  void TakeFloat(float value) { Note(GetEntity().GetName() + ".TakeFloat(" + Text(value) + ")"); }
  void TakeInt(int value) { Note(GetEntity().GetName() + ".TakeInt(" + std::to_string(value) + ")"); }
  void TakeVector(Vector3 v) {
    Note(GetEntity().GetName() + ".TakeVector(" + Text(v.x) + " " + Text(v.y) + " " + Text(v.z) + ")");
  }
};

}  // namespace

// These names are the keys under which the scene file lists the listeners of an event.
ENGINE_REFLECT(Engine::Testing::EvSource, Engine::Component) {
  type.Field("fired", &EvSource::fired);
  type.Field("amount", &EvSource::amount);
  type.Field("count", &EvSource::count);
  type.Field("toggled", &EvSource::toggled);
  type.Field("moved", &EvSource::moved);
}
// The scene file gives methods as text, so a method has to be registered here under the name used
// there.
ENGINE_REFLECT(Engine::Testing::EvListener, Engine::Component) {
  type.Method("Ping", &EvListener::Ping);
  type.Method("TakeFloat", &EvListener::TakeFloat);
  type.Method("TakeInt", &EvListener::TakeInt);
  type.Method("TakeVector", &EvListener::TakeVector);
}

namespace {

// Loads one scene in which src holds the events, inner is its child, and a and b are separate
// roots. That split inside and outside src's tree is what the copy test relies on.
class EventTest : public SceneTestContext {
 public:
  EventTest() {
    eventCalls.clear();
    // A target "a#EvListener" means a component on entity a, while plain "b" means the entity
    // itself. An entry with "arg" carries its own constant; one without takes what the event is
    // raised with.
    WriteFile("scenes/wiring.scene.json", R"({ "scene": "wiring", "entities": [
      { "id": "src", "components": [ { "type": "EvSource", "fields": {
          "fired": [ { "target": "a#EvListener", "method": "Ping" },
                     { "target": "inner#EvListener", "method": "Ping" },
                     { "target": "b#EvListener", "method": "Ping" } ],
          "amount": [ { "target": "a#EvListener", "method": "TakeFloat" },
                      { "target": "b#EvListener", "method": "TakeFloat", "arg": 2.5 } ],
          "count": [ { "target": "a#EvListener", "method": "TakeInt" },
                     { "target": "b#EvListener", "method": "TakeFloat" },
                     { "target": "a#EvListener", "method": "TakeInt", "arg": 4 } ],
          "toggled": [ { "target": "b", "method": "SetActive", "arg": false } ],
          "moved": [ { "target": "a#EvListener", "method": "TakeVector" },
                     { "target": "b#EvListener", "method": "TakeVector", "arg": [1, 2.5, -3] } ] } } ],
        "children": [ { "id": "inner", "components": [ { "type": "EvListener" } ] } ] },
      { "id": "a", "components": [ { "type": "EvListener" } ] },
      { "id": "b", "components": [ { "type": "EvListener" } ] } ] })");
    Load("wiring");
    // Valid only as long as src exists, so a test that destroys src must not call Source()
    // afterwards.
    source_ = Root("src").GetComponent<EvSource>();
  }
  // Searches root entities only, so inner cannot be found this way. A wrong name throws instead of
  // returning null.
  Entity& Root(const std::string& name) {
    for (Entity* root : world().Scenes().GetActiveScene().GetRootEntities())
      if (root->GetName() == name) return *root;
    throw std::runtime_error("no root entity " + name);
  }
  EvSource& Source() { return *source_; }
  // Hands over the noted calls and leaves the list empty, so the next Take covers just what was
  // raised in between.
  Calls Take() { return std::exchange(eventCalls, {}); }

 private:
  EvSource* source_ = nullptr;
};

// Removing a run-time listener by its id leaves the other one and the three from the file in their
// old order.
TEST_F(EventTest, PersistentListenersRunFirstInFileOrderThenRuntimeOnesInTheOrderAdded) {
  const ListenerId first = Source().fired.AddListener([] { Note("runtime 1"); });
  Source().fired.AddListener([] { Note("runtime 2"); });
  Source().fired.Raise();
  EXPECT_EQ(Take(), (Calls{"a.Ping", "inner.Ping", "b.Ping", "runtime 1", "runtime 2"}));
  EXPECT_EQ(Source().fired.PersistentEventCount(), 3u) << "run-time listeners are not counted";
  EXPECT_EQ(Source().toggled.PersistentEventCount(), 1u);

  Source().fired.RemoveListener(first);
  Source().fired.Raise();
  EXPECT_EQ(Take(), (Calls{"a.Ping", "inner.Ping", "b.Ping", "runtime 2"}));
  EXPECT_EQ(Source().fired.PersistentEventCount(), 3u);
}

TEST_F(EventTest, AListenerPassesItsConstantOrElseTheEventsArgument) {
  // Added once, before the loop, and to amount alone, so it shows up in the first case and not in
  // the int or vector ones.
  Source().amount.AddListener([](float v) { Note("runtime(" + Text(v) + ")"); });
  struct Case {
    const char* name;
    // The events take different argument types, so each case brings its own call to Raise.
    std::function<void(EvSource&)> raise;
    Calls expected;
  };
  // Raising count with 3 shows the rules together: a gets 3, b gets it converted to float, and the
  // last entry ignores it and passes its constant 4.
  const Case cases[] = {
      {"float event",
       [](EvSource& s) { s.amount.Raise(7.25f); },
       {"a.TakeFloat(7.25)", "b.TakeFloat(2.5)", "runtime(7.25)"}},
      {"int event, also to a float method",
       [](EvSource& s) { s.count.Raise(3); },
       {"a.TakeInt(3)", "b.TakeFloat(3)", "a.TakeInt(4)"}},
      {"vector event",
       [](EvSource& s) {
         s.moved.Raise({0.5f, 0, 2});
       },
       {"a.TakeVector(0.5 0 2)", "b.TakeVector(1 2.5 -3)"}},
  };
  for (const Case& c : cases) {
    c.raise(Source());
    EXPECT_EQ(Take(), c.expected) << c.name;
  }
}

// The event has no argument of its own; the false comes from "arg" in the scene file.
TEST_F(EventTest, AListenerTargetingAnEntityCallsItsSetActive) {
  Entity& b = Root("b");
  // Without this the checks below could pass on an entity that was inactive from the start.
  ASSERT_TRUE(b.IsActiveInHierarchy());
  Source().toggled.Raise();
  EXPECT_FALSE(b.IsActiveSelf());
  EXPECT_FALSE(b.GetComponent<EvListener>()->IsLive());
}

// The destroyed target is first in the file, so the calls to inner and b show that the raise
// carries on past it. The error names target and method, enough to find the entry in the scene
// file.
TEST_F(EventTest, ADestroyedTargetIsSkippedWithAnErrorLine) {
  world().DestroyImmediate(Root("a"));
  Source().fired.Raise();
  EXPECT_EQ(Take(), (Calls{"inner.Ping", "b.Ping"}));
  ASSERT_EQ(log_.Count(LogLevel::Error), 1u);
  EXPECT_THAT(log_.Entries().back().message, testing::HasSubstr("a#EvListener"));
  EXPECT_THAT(log_.Entries().back().message, testing::HasSubstr("Ping"));
}

// The destroying listener comes fourth, after the three from the file. It removes the entity
// holding the event, and with it the listener still waiting, while Raise is on the stack, so Raise
// must not go on to the rest of the list.
TEST_F(EventTest, AListenerDestroyingTheEventsOwnerEndsTheRaising) {
  Source().fired.AddListener([this] {
    // Noted before the destruction, to record that this listener did run.
    Note("destroys src");
    world().DestroyImmediate(Root("src"));
  });
  Source().fired.AddListener([] { Note("after"); });
  Source().fired.Raise();
  EXPECT_EQ(Take(), (Calls{"a.Ping", "inner.Ping", "b.Ping", "destroys src"})) << "the listeners went with their event";
}

// In the copy, the target inner lies within src's tree and becomes the copied child; a and b lie
// outside and remain shared by both events.
TEST_F(EventTest, ACopyKeepsThePersistentListenersRemappedIntoTheCopyAndNotTheRuntimeOnes) {
  Source().fired.AddListener([] { Note("runtime"); });
  Entity& copy = world().Instantiate(Root("src"));
  // Listeners note their entity's name, so the copied child needs a name of its own to be told
  // apart from inner.
  copy.GetTransform().GetChild(0).GetEntity().SetName("innerCopy");
  EvSource& copied = *copy.GetComponent<EvSource>();
  EXPECT_EQ(copied.fired.PersistentEventCount(), 3u);
  EXPECT_EQ(copied.fired.RuntimeListenerCount(), 0u);

  copied.fired.Raise();
  EXPECT_EQ(Take(), (Calls{"a.Ping", "innerCopy.Ping", "b.Ping"})) << "inside the tree: the copy; outside: the same";
  // Raised after the copy, to show that remapping did not redirect the original's targets or drop
  // its run-time listener.
  Source().fired.Raise();
  EXPECT_EQ(Take(), (Calls{"a.Ping", "inner.Ping", "b.Ping", "runtime"})) << "the original is unchanged";
}

}  // namespace
}  // namespace Engine::Testing
