// Scene loading: single and additive loads, the kept-alive scene, asynchronous loads and unloads,
// the list of scene files and look-ups across loaded scenes.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/reflect.h"
#include "tests/support/scene_test_context.h"

namespace Engine::Testing {
namespace {

// The tests change which scenes are loaded, step the world, and compare what ran, in what order
// and in which frame. Each scene file the fixture's constructor writes holds one root entity with
// an ScProbe, and the probes append their calls to this one shared list, which Take hands over and
// empties. A test therefore calls Take after its set-up to drop those notes, acts, and compares
// the next Take with the calls it expects. Asynchronous requests are made either from a probe's
// onUpdate, inside a frame, or between two Steps, and the operation is then checked after each
// Step.
std::vector<std::string> sceneCalls;

/// Notes Awake and OnDestroy as "<entity>.<call>", counts its Updates and runs `onUpdate`.
class ScProbe : public Component {
 public:
  void Awake() override { Note("Awake"); }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override { Note("OnDestroy"); }
  int updates = 0;
  std::function<void()> onUpdate;

 private:
  // The fixture's scenes give their root entity the scene's own name, so a note such as
  // "beta.Awake" also tells which scene was built.
  void Note(const char* what) { sceneCalls.push_back(GetEntity().GetName() + "." + what); }
};

}  // namespace

// The scene files name this component by the string "ScProbe", so the loader needs its reflected
// type to create it. The macro takes qualified names at global scope, which is why the namespaces
// close above it and open again below.
ENGINE_REFLECT(Engine::Testing::ScProbe, Engine::Component) {}

namespace {

using Names = std::vector<std::string>;

class SceneTest : public SceneTestContext {
 public:
  SceneTest() {
    // The list outlives each fixture, so notes left by an earlier test in the same process would
    // otherwise turn up in this test's first Take.
    sceneCalls.clear();
    // The loop variable is a std::string rather than a character pointer because `+` must join it
    // to string literals. The base class has already made the world; the files only have to exist
    // by the time a Load asks for them.
    for (const std::string name : {"alpha", "beta", "gamma"})
      WriteFile("scenes/" + name + ".scene.json", R"({ "scene": ")" + name + R"(", "entities": [
        { "id": ")" + name + R"(", "components": [ { "type": "ScProbe" } ] } ] })");
  }
  // The exchange leaves an empty list behind, so each result holds just the calls since the
  // previous Take.
  Names Take() { return std::exchange(sceneCalls, {}); }
  // Names come in the manager's index order, which the tests compare as load order. The kept-alive
  // scene does not appear among them, even while it holds an entity.
  Names LoadedScenes() {
    Names names;
    for (size_t i = 0; i < world().Scenes().SceneCount(); ++i)
      names.push_back(world().Scenes().GetSceneAt(i).GetName());
    return names;
  }
  /// The probe on the root entity of a loaded scene.
  ScProbe& Probe(const std::string& scene) {
    // A missing or empty scene becomes an exception that names it, where a null dereference would
    // end the whole test program. The returned reference is good only while that scene stays
    // loaded.
    Scene* s = world().Scenes().GetSceneByName(scene);
    if (!s || s->GetRootEntities().empty()) throw std::runtime_error("scene " + scene + " is not loaded");
    return *s->GetRootEntities().front()->GetComponent<ScProbe>();
  }
};

// The keeper must outlive both kinds of load, and the absence of "keeper.OnDestroy" from the
// expected calls is part of the proof. In a single load the old scenes are destroyed in load order
// before the new one wakes.
TEST_F(SceneTest, SingleLoadUnloadsTheOtherScenesAndAdditiveKeepsThem) {
  Entity& keeper = world().CreateEntity("keeper");
  ScProbe& keeperProbe = keeper.AddComponent<ScProbe>();
  world().DontDestroyOnLoad(keeper);
  struct Case {
    LoadSceneMode mode;
    Names loaded;
    Names calls;
    const char* active;
  };
  // With alpha and beta loaded, a single load of gamma leaves gamma alone and makes it active. An
  // additive load puts gamma last and leaves alpha active.
  const Case cases[] = {
      {LoadSceneMode::Single, {"gamma"}, {"alpha.OnDestroy", "beta.OnDestroy", "gamma.Awake"}, "gamma"},
      {LoadSceneMode::Additive, {"alpha", "beta", "gamma"}, {"gamma.Awake"}, "alpha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode == LoadSceneMode::Single ? "single" : "additive");
    // This load is single by default, so it also clears away whatever scenes the previous case
    // left behind.
    Load("alpha");
    Load("beta", LoadSceneMode::Additive);
    Take();
    Load("gamma", c.mode);
    EXPECT_EQ(Take(), c.calls);
    EXPECT_EQ(LoadedScenes(), c.loaded);
    EXPECT_EQ(world().Scenes().GetActiveScene().GetName(), c.active);

    EXPECT_EQ(keeper.GetScene(), &world().Scenes().KeptAliveScene());
    EXPECT_TRUE(keeperProbe.IsLive());
    // The count is taken relative to this point because the keeper lives through both cases and
    // its total keeps growing.
    const int before = keeperProbe.updates;
    Step();
    EXPECT_EQ(keeperProbe.updates, before + 1) << "the kept-alive entity goes on updating";
  }
}

TEST_F(SceneTest, LoadSceneAsyncBuildsInTheNextFrameAndNotifiesOnce) {
  Load("alpha");
  std::vector<std::pair<Scene*, LoadSceneMode>> notified;
  // Registered after alpha is loaded, so the load of beta is the only one it can record.
  world().Scenes().AddSceneLoaded([&](Scene& scene, LoadSceneMode mode) { notified.emplace_back(&scene, mode); });
  std::shared_ptr<AsyncOperation> operation;
  Probe("alpha").onUpdate = [&] {
    // The hook runs again in every later frame; without the check each of them would request beta
    // once more.
    if (!operation) operation = world().Scenes().LoadSceneAsync("beta", LoadSceneMode::Additive);
  };
  Step();
  // Drops alpha's own Awake, so that the Take after the next Step can be compared with beta's call
  // alone.
  Take();
  ASSERT_TRUE(operation);
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(world().Scenes().GetSceneByName("beta"), nullptr);
  // The one probe found is alpha's.
  EXPECT_EQ(world().FindObjectsOfType<ScProbe>().size(), 1u) << "nothing of beta is live in the frame of the request";
  EXPECT_TRUE(notified.empty());

  Step();
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(operation->GetError(), "");
  EXPECT_EQ(Take(), Names{"beta.Awake"});
  Scene* beta = world().Scenes().GetSceneByName("beta");
  ASSERT_NE(beta, nullptr);
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(notified[0].first, beta);
  EXPECT_EQ(notified[0].second, LoadSceneMode::Additive);
  EXPECT_EQ(LoadedScenes(), (Names{"alpha", "beta"}));

  Step(3);
  EXPECT_EQ(notified.size(), 1u) << "one notification per load";
}

// The request is made outside any frame here, and a single Step is enough to complete it, just as
// one Step after the requesting frame is when the request comes from Update.
TEST_F(SceneTest, LoadSceneAsyncAskedBetweenFramesIsBuiltInTheNextFrame) {
  Load("alpha");
  auto operation = world().Scenes().LoadSceneAsync("beta", LoadSceneMode::Additive);
  EXPECT_FALSE(operation->IsDone());
  Step();
  EXPECT_TRUE(operation->IsDone());
  EXPECT_NE(world().Scenes().GetSceneByName("beta"), nullptr);
}

TEST_F(SceneTest, ACompletionCallbackThatThrowsIsLoggedAndNeitherTheOtherCallbacksNorTheFrameNotice) {
  Load("alpha");
  auto operation = world().Scenes().LoadSceneAsync("beta", LoadSceneMode::Additive);
  Names called;
  // Both callbacks are added while the operation is pending, so they run in the order of
  // registration during the Step that completes it.
  operation->OnCompleted([&](AsyncOperation&) {
    called.push_back("first");
    throw AuthoringError("the transition to wait for was destroyed");
  });
  operation->OnCompleted([&](AsyncOperation&) { called.push_back("second"); });
  const int frames = world().Time().frameCount;
  const int updates = Probe("alpha").updates;

  EXPECT_NO_THROW(Step());
  EXPECT_EQ(called, (Names{"first", "second"}));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the transition to wait for was destroyed"));
  // A frame abandoned halfway by the exception would leave this flag set.
  EXPECT_FALSE(world().InFrame());
  EXPECT_EQ(world().Time().frameCount, frames + 1) << "the frame ran to its end";
  Step();
  // Two Steps give two updates, so alpha missed neither the frame with the throwing callback nor
  // the one after it.
  EXPECT_EQ(Probe("alpha").updates, updates + 2);

  // Added once the operation is done, a callback runs at once, inside the same boundary.
  EXPECT_NO_THROW(operation->OnCompleted([&](AsyncOperation&) {
    called.push_back("late");
    throw AuthoringError("late");
  }));
  EXPECT_EQ(called.back(), "late");
}

TEST_F(SceneTest, ALargeSceneIsReadOverSeveralFramesWakesWholeAndKeepsRequestsInOrder) {
  std::string entities;
  // Makes entities e0 to e99 with one probe each; the comma goes before every entity except the
  // first, which keeps the JSON valid.
  for (int i = 0; i < 100; ++i)
    entities += std::string(i ? ", " : "") + R"({ "id": "e)" + std::to_string(i) +
                R"(", "components": [ { "type": "ScProbe" } ] })";
  WriteFile("scenes/large.scene.json", R"({ "scene": "large", "entities": [ )" + entities + " ] }");
  Load("alpha");
  Take();
  auto large = world().Scenes().LoadSceneAsync("large", LoadSceneMode::Additive);
  auto gamma = world().Scenes().LoadSceneAsync("gamma", LoadSceneMode::Additive);
  // Three requests now wait in order: load large, load gamma, unload alpha. The later two must not
  // overtake the first, however small they are.
  auto alphaGone = world().Scenes().UnloadSceneAsync("alpha");
  int frames = 0;
  // The limit of 100 frames ends the loop if the load never finishes, and the checks below then
  // fail instead of hanging.
  while (!large->IsDone() && frames < 100) {
    Step();
    ++frames;
    // The finishing frame is left out of the checks below, which hold only while the load is
    // pending; its calls stay in the list for the Take after the loop.
    if (large->IsDone()) break;
    EXPECT_EQ(Take(), Names{}) << "nothing wakes before the whole scene is read, frame " << frames;
    EXPECT_FALSE(gamma->IsDone());
    EXPECT_FALSE(alphaGone->IsDone());
    EXPECT_EQ(LoadedScenes(), Names{"alpha"});
  }
  EXPECT_GT(frames, 2) << "a hundred entities are more than one frame's share";
  const Names woken = Take();
  EXPECT_EQ(std::count(woken.begin(), woken.end(), "e0.Awake"), 1);
  // The count takes in every name ending in ".Awake", so it would be 101 if gamma woke in this
  // same frame.
  EXPECT_EQ(std::count_if(woken.begin(), woken.end(), [](const std::string& n) { return n.ends_with(".Awake"); }), 100)
      << "the whole scene wakes in one frame";
  // What was asked for after it comes after it, in its own order.
  StepUntil([&] { return alphaGone->IsDone(); }, 5);
  EXPECT_TRUE(gamma->IsDone());
  EXPECT_TRUE(alphaGone->IsDone());
  EXPECT_EQ(LoadedScenes(), (Names{"large", "gamma"}));
}

// Where frames follow each other closely, the frame after the request waits for the files to be
// read; a scene that takes several frames anyway makes nothing in that one.
TEST_F(SceneTest, ASceneLargerThanAFramesShareMakesNothingInTheFrameThatReadsIt) {
  std::string entities;
  // These entities carry no components of their own, so the object count rises through the
  // entities being made and no probe is involved.
  for (int i = 0; i < 30; ++i) entities += std::string(i ? ", " : "") + R"({ "id": "e)" + std::to_string(i) + R"(" })";
  WriteFile("scenes/large.scene.json", R"({ "scene": "large", "entities": [ )" + entities + " ] }");
  const size_t before = LiveObjectCount();
  auto large = world().Scenes().LoadSceneAsync("large", LoadSceneMode::Additive);
  Step();
  EXPECT_EQ(LiveObjectCount(), before) << "the frame that read the files made no entity";
  Step();
  EXPECT_GT(LiveObjectCount(), before);
  // Allows at most ten further frames, and the assertion after it guards the look-up of the scene
  // by name.
  for (int frame = 0; frame < 10 && !large->IsDone(); ++frame) Step();
  ASSERT_TRUE(large->IsDone());
  EXPECT_EQ(world().Scenes().GetSceneByName("large")->GetRootEntities().size(), 30u);
}

TEST_F(SceneTest, UnloadingASceneThatIsNotLoadedThrowsACatchableError) {
  Load("alpha");
  // The cases are a scene whose file exists but is not loaded, a name with no file, and
  // "DontDestroyOnLoad". The asynchronous form also throws at the call itself and does not hand
  // back a failed operation.
  for (const char* name : {"beta", "no_such_scene", "DontDestroyOnLoad"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(world().Scenes().UnloadSceneAsync(name), SceneNotLoadedError);
    EXPECT_THROW(world().Scenes().UnloadScene(name), SceneNotLoadedError);
  }
  try {
    world().Scenes().UnloadSceneAsync("beta");
    // Reached only if the call above returns. The handler catches std::runtime_error, so the error
    // has to be usable through that base type.
    ADD_FAILURE() << "no error thrown";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("beta"));
  }
  EXPECT_EQ(LoadedScenes(), Names{"alpha"});
}

TEST_F(SceneTest, UnloadSceneAsyncDestroysTheEntitiesInALaterFrame) {
  Load("alpha");
  Load("beta", LoadSceneMode::Additive);
  // A Ref can still be asked about its entity after the entity is destroyed, which a plain
  // reference could not.
  Ref<Entity> betaRoot(world().Scenes().GetSceneByName("beta")->GetRootEntities().front());
  std::shared_ptr<AsyncOperation> operation;
  Probe("alpha").onUpdate = [&] {
    if (!operation) operation = world().Scenes().UnloadSceneAsync("beta");
  };
  Take();
  Step();
  ASSERT_TRUE(operation);
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(Take(), Names{}) << "nothing is destroyed in the frame of the request";
  EXPECT_FALSE(betaRoot.IsMissing());

  Step();
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(Take(), Names{"beta.OnDestroy"});
  EXPECT_TRUE(betaRoot.IsMissing());
  EXPECT_EQ(world().Scenes().GetSceneByName("beta"), nullptr);
  EXPECT_EQ(LoadedScenes(), Names{"alpha"});
}

// A listed file sits directly in the scenes folder and ends in ".scene.json". The text file and
// the prefab fail on the ending, and delta is a proper scene file left out because it lies in a
// subfolder.
TEST_F(SceneTest, ScenesInBuildListsTheSceneFilesByName) {
  WriteFile("scenes/notes.txt", "not a scene");
  WriteFile("scenes/unit.prefab.json", R"({ "root": {} })");
  WriteFile("scenes/old/delta.scene.json", R"({ "entities": [] })");
  EXPECT_EQ(world().Scenes().ScenesInBuild(), (Names{"alpha", "beta", "gamma"}));
}

// Delta holds one live probe, one on an inactive entity and one that is itself disabled. The plain
// look-up finds only the live ones; passing true adds the other two. Results follow load order,
// then file order.
TEST_F(SceneTest, FindObjectsOfTypeSeesLiveComponentsOfEveryLoadedScene) {
  WriteFile("scenes/delta.scene.json", R"({ "entities": [
    { "id": "delta", "components": [ { "type": "ScProbe" } ] },
    { "id": "asleep", "active": false, "components": [ { "type": "ScProbe" } ] },
    { "id": "switchedOff", "components": [ { "type": "ScProbe", "enabled": false } ] } ] })");
  Load("alpha");
  Load("delta", LoadSceneMode::Additive);
  auto names = [](const std::vector<ScProbe*>& found) {
    Names result;
    for (const ScProbe* p : found) result.push_back(p->GetEntity().GetName());
    return result;
  };
  EXPECT_EQ(names(world().FindObjectsOfType<ScProbe>()), (Names{"alpha", "delta"}));
  EXPECT_EQ(names(world().FindObjectsOfType<ScProbe>(true)), (Names{"alpha", "delta", "asleep", "switchedOff"}));

  // No Step comes between this call and the look-up, so the synchronous unload must take effect at
  // once.
  world().Scenes().UnloadScene("alpha");
  EXPECT_EQ(names(world().FindObjectsOfType<ScProbe>()), Names{"delta"});
}

}  // namespace
}  // namespace Engine::Testing
