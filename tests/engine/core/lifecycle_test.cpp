// Order of the call points across scene loads, activation changes, instantiation and destruction.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

// Drives small scenes through loading, activation changes, frames and destruction, and compares
// the component callbacks that result with exact expected lists. Recorder appends to this shared
// vector, and the fixture's Take hands the entries over and empties it, so an expectation covers
// just what happened since the previous Take. Tests usually load, step once and discard that
// output first, which keeps Awake, OnEnable and Start out of the sequence under test. Order within
// a list is part of the check: a callback that moves fails the test as surely as one that is lost.
std::vector<std::string> calls;

/// Records every call point as "<entity>.<call>".
class Recorder : public Component {
 public:
  // Read again at each note, and the entity's name stands in while it is empty. A label set at run
  // time therefore changes later entries only: a clone notes "parent(Clone).Awake" first and
  // "copy.Start" once it is labelled.
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // The note comes before the hook, so whatever the hook causes is listed after "Update", and the
  // entry is there even if the hook throws.
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDrawGizmos() override { Note("OnDrawGizmos"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Set by tests in code, not from scene files. Hooks that capture a test's locals by reference
  // must not run after those locals are gone.
  std::function<void(Recorder&)> onUpdate;

 private:
  void Note(const char* what) { calls.push_back((label.empty() ? GetEntity().GetName() : label) + "." + what); }
};

/// Runs before and after Recorder.
class EarlyRecorder : public Recorder {};
class LateRecorder : public Recorder {};

}  // namespace

// Registering the field lets a scene file set it. Without it, two recorders on one entity would
// write the same entity name and could not be told apart.
ENGINE_REFLECT(Engine::Testing::Recorder, Engine::Component) { type.Field("label", &Recorder::label); }
ENGINE_REFLECT(Engine::Testing::EarlyRecorder, Engine::Testing::Recorder) { type.ExecutionOrder(-100); }
// The order is given relative to Recorder instead of as a number; the execution order test expects
// it to come out as 10.
ENGINE_REFLECT(Engine::Testing::LateRecorder, Engine::Testing::Recorder) { type.ExecuteAfter(TypeKey<Recorder>()); }

namespace {

class LifecycleTest : public SceneTestContext {
 public:
  LifecycleTest() {
    // The vector is global and outlives a fixture, so entries left by an earlier test would
    // otherwise lead the first Take.
    calls.clear();
    WriteFile("scenes/tree.scene.json", R"({ "scene": "tree", "entities": [
      { "id": "parent", "components": [ { "type": "Recorder" } ],
        "children": [ { "id": "child", "components": [ { "type": "Recorder" } ] } ] },
      { "id": "sleeper", "active": false, "components": [ { "type": "Recorder" } ] } ] })");
  }
  // Checks a root's own name, then searches below that root before going on to the next. Inactive
  // entities are found too, which the tests need in order to switch "sleeper" and "child" on.
  Entity& Find(const char* name) {
    for (Entity* root : world().Scenes().GetActiveScene().GetRootEntities()) {
      if (root->GetName() == name) return *root;
      if (Transform* t = root->GetTransform().Find(name)) return t->GetEntity();
    }
    // The failure names the entity that was sought; the throw is needed as well because there is
    // no entity to return a reference to.
    ADD_FAILURE() << "no entity " << name;
    throw std::runtime_error("missing entity");
  }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, SceneLoadAwakesAndEnablesThenStartsBeforeTheFirstUpdate) {
  Load("tree");
  // Awake and OnEnable come as a pair for one component before the next component gets its own.
  // The inactive sleeper is absent altogether.
  EXPECT_EQ(Take(), (Calls{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
  Step();
  // Both Starts precede the first Update, so an Update may rely on the other component having
  // started.
  EXPECT_EQ(Take(), (Calls{"parent.Start", "child.Start", "parent.Update", "child.Update"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"parent.Update", "child.Update"}));
}

// The cases build on one another: each starts from the activation state the previous one left, so
// reordering, removing or inserting one changes what the later ones should expect.
TEST_F(LifecycleTest, ActivationChangesFollowTheHierarchy) {
  Load("tree");
  Step();
  Take();
  struct Case {
    const char* name;
    std::function<void(LifecycleTest&)> change;
    Calls expected;
  };
  const Case cases[] = {
      {"deactivate parent",
       [](LifecycleTest& t) { t.Find("parent").SetActive(false); },
       {"parent.OnDisable", "child.OnDisable"}},
      {"child inactive itself stays off when parent returns",
       [](LifecycleTest& t) {
         // The child is already off through its parent, so this records no second OnDisable. It
         // sets the child's own state, which then keeps it off when the parent returns.
         t.Find("child").SetActive(false);
         t.Find("parent").SetActive(true);
       },
       {"parent.OnEnable"}},
      {"child back on", [](LifecycleTest& t) { t.Find("child").SetActive(true); }, {"child.OnEnable"}},
      {"disable a component",
       [](LifecycleTest& t) { t.Find("child").GetComponent<Recorder>()->SetEnabled(false); },
       {"child.OnDisable"}},
      {"disabled component is not re-enabled by its entity",
       [](LifecycleTest& t) {
         // The component was disabled by the case before, so toggling its entity records nothing
         // in either direction.
         t.Find("child").SetActive(false);
         t.Find("child").SetActive(true);
       },
       {}},
      {"first activation awakes once",
       [](LifecycleTest& t) { t.Find("sleeper").SetActive(true); },
       {"sleeper.Awake", "sleeper.OnEnable"}},
  };
  for (const Case& c : cases) {
    c.change(*this);
    EXPECT_EQ(Take(), c.expected) << c.name;
  }
  // By now parent and sleeper are live while child's component is still disabled. The parent
  // started in the first Step, and its later OnEnable does not earn it a second Start.
  Step();
  EXPECT_EQ(Take(), (Calls{"sleeper.Start", "parent.Update", "sleeper.Update"}))
      << "Start once, only for the newly live; no Update for the disabled component";
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsLive) {
  Load("tree");
  // Loading has already awoken and enabled the child; disabling it before the first frame is what
  // holds its Start back.
  Find("child").GetComponent<Recorder>()->SetEnabled(false);
  Step();
  Take();
  Find("child").GetComponent<Recorder>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"child.OnEnable", "child.Start", "parent.Update", "child.Update"}));
}

TEST_F(LifecycleTest, InstantiatedDuringUpdateStartsNextFrame) {
  Load("tree");
  Step();
  Recorder* parent = Find("parent").GetComponent<Recorder>();
  bool once = false;
  parent->onUpdate = [&](Recorder& self) {
    // Limits the cloning to the first call. The hook stays set, so the second Step would otherwise
    // make another clone and add its calls to the list.
    if (std::exchange(once, true)) return;
    // Awake and OnEnable of the copies run inside this call, before the labels below are set. That
    // is why they appear as "parent(Clone)" and "child".
    Entity& copy = world().Instantiate(self.GetEntity());
    copy.GetComponent<Recorder>()->label = "copy";
    copy.GetTransform().GetChild(0).GetEntity().GetComponent<Recorder>()->label = "copyChild";
  };
  Take();
  Step();
  // The "child.Awake" and "child.OnEnable" here come from the cloned child, while "child.Update"
  // comes from the original. Neither copy is updated in the frame that made it.
  EXPECT_EQ(Take(), (Calls{"parent.Update", "parent(Clone).Awake", "parent(Clone).OnEnable", "child.Awake",
                           "child.OnEnable", "child.Update"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"copy.Start", "copyChild.Start", "parent.Update", "child.Update", "copy.Update",
                           "copyChild.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndImmediateIsNot) {
  Load("tree");
  Step();
  Entity& parent = Find("parent");
  // Taken before the destruction so that it can be asked afterwards whether the entity is gone;
  // the plain reference must not be used once the frame has ended.
  Ref<Entity> handle(parent);
  parent.GetComponent<Recorder>()->onUpdate = [&](Recorder& self) {
    world().Destroy(self.GetEntity());
    EXPECT_FALSE(handle.IsMissing()) << "still there until the end of the frame";
  };
  Take();
  Step();
  // The child still gets its Update after the parent was marked for destruction. Both OnDisable
  // calls then precede the first OnDestroy.
  EXPECT_EQ(Take(), (Calls{"parent.Update", "child.Update", "parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                           "child.OnDestroy"}));
  EXPECT_TRUE(handle.IsMissing());

  Entity& sleeper = Find("sleeper");
  Ref<Component> recorder(sleeper.GetComponent<Recorder>());
  world().DestroyImmediate(*sleeper.GetComponent<Recorder>());
  EXPECT_TRUE(recorder.IsMissing());
  EXPECT_EQ(Take(), Calls{}) << "never awoken: no OnDestroy";
}

TEST_F(LifecycleTest, ExecutionOrderSortsByTypeThenCreation) {
  // The file lists the late recorder first and the early one last, so reading order alone cannot
  // give the expected result. "plain1" and "plain2" share a type and keep their order of creation.
  WriteFile("scenes/order.scene.json", R"({ "entities": [
    { "id": "a", "components": [ { "type": "LateRecorder", "fields": { "label": "late" } },
                                 { "type": "Recorder", "fields": { "label": "plain1" } } ] },
    { "id": "b", "components": [ { "type": "Recorder", "fields": { "label": "plain2" } },
                                 { "type": "EarlyRecorder", "fields": { "label": "early" } } ] } ] })");
  EXPECT_EQ(TypeOf<LateRecorder>().ExecutionOrder(), 10);
  EXPECT_EQ(TypeOf<EarlyRecorder>().ExecutionOrder(), -100);
  Load("order");
  EXPECT_EQ(Take(), (Calls{"early.Awake", "early.OnEnable", "plain1.Awake", "plain1.OnEnable", "plain2.Awake",
                           "plain2.OnEnable", "late.Awake", "late.OnEnable"}));
  Step();
  const Calls frame = Take();
  // Skips the four Start entries, one for each recorder in the scene, to compare the Updates
  // alone.
  EXPECT_EQ(Calls(frame.begin() + 4, frame.end()),
            (Calls{"early.Update", "plain1.Update", "plain2.Update", "late.Update"}));
}

TEST_F(LifecycleTest, AComponentDisabledByAnEarlierUpdateIsNotUpdated) {
  Load("tree");
  Step();
  // The parent updates before the child, so the child is disabled when the frame has already begun
  // but its own turn has not come. Its OnDisable is recorded at once and its Update is dropped.
  Find("parent").GetComponent<Recorder>()->onUpdate = [this](Recorder&) {
    Find("child").GetComponent<Recorder>()->SetEnabled(false);
  };
  Take();
  Step();
  EXPECT_EQ(Take(), (Calls{"parent.Update", "child.OnDisable"}));
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(LifecycleTest, AnErrorInOneUpdateIsLoggedAndTheOthersStillRun) {
  Load("tree");
  Step();
  // Recorder notes the Update before calling this hook, so "parent.Update" is expected despite the
  // throw. What shows that the frame went on is "child.Update".
  Find("parent").GetComponent<Recorder>()->onUpdate = [](Recorder&) { throw AuthoringError("bad call"); };
  Take();
  Step();
  EXPECT_EQ(Take(), (Calls{"parent.Update", "child.Update"}));
  EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
  // The logged text is the thrown message followed by the component type and the entity name.
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "bad call (Recorder on 'parent')"));
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST_F(LifecycleTest, GizmosAreDrawnOnlyWhenAskedAndOnlyForLiveComponents) {
  Load("tree");
  Take();
  Step();
  EXPECT_THAT(Take(), testing::Not(testing::Contains("parent.OnDrawGizmos"))) << "a frame draws no gizmos by itself";
  Find("child").GetComponent<Recorder>()->SetEnabled(false);
  // Drops the child's OnDisable, leaving the list empty for the gizmo pass.
  Take();
  world().DrawGizmos();
  // The child is missing because its component is disabled, the sleeper because its entity is
  // inactive.
  EXPECT_EQ(Take(), Calls{"parent.OnDrawGizmos"});
}

}  // namespace
}  // namespace Engine::Testing
