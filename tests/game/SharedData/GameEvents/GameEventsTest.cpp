// Game events and their listeners: newest listener first, listening while enabled, the warnings
// of a raising nobody hears, listeners that leave or join during a raising, responses that remove
// other listeners, level-data wiring carrying the argument, arguments of the generic forms, and
// listeners left without their event.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "tests/support/scene_test_context.h"

namespace {

using namespace Tarnwick::SharedData::GameEvents;
using Calls = std::vector<std::string>;

// The notes of all responses in the order they ran. It is shared by the whole file because both
// the relay and the lambdas made in Listen write to it.
Calls calls;

/// The generic forms at their widest: four arguments of four kinds.
using SdQuadEvent = GameEventOf<bool, int, float, std::string>;
using SdQuadListener = GameEventListenerOf<bool, int, float, std::string>;

/// Raises its float event from level data, and notes what listeners' responses hand it.
class SdFloatRelay : public Engine::Component {
 public:
  Engine::InspectorEvent<float> fired;
  // std::to_string gives six decimals, so 0.5 taken on the entity "far" is noted as "far
  // 0.500000".
  void Take(float value) { calls.push_back(GetEntity().GetName() + " " + std::to_string(value)); }
};

}  // namespace

ENGINE_REFLECT(SdQuadEvent, Engine::Asset) {}
// Only gameEvent is declared as a field here, so the test of this listener adds its response in
// code.
ENGINE_REFLECT(SdQuadListener, Engine::Component) { type.Field("gameEvent", &SdQuadListener::gameEvent); }
ENGINE_REFLECT(SdFloatRelay, Engine::Component) {
  type.Field("fired", &SdFloatRelay::fired);
  type.Method("Take", &SdFloatRelay::Take);
}

namespace {

class GameEventsTest : public Engine::Testing::SceneTestContext {
 protected:
  // googletest makes a new fixture for each test, so clearing here keeps the notes of one test out
  // of the next.
  GameEventsTest() { calls.clear(); }

  /// A listener on its own entity, enabled once its event is set; its response notes `name`.
  template <class TListener, class TEvent>
  TListener& Listen(TEvent& event, const std::string& name) {
    Engine::Entity& entity = world().CreateEntity(name);
    // The entity must be inactive before the listener is added: a listener enabled without its
    // event logs an error. Activating it at the end registers it, so the order of Listen calls is
    // the order of age that the tests rely on.
    entity.SetActive(false);
    auto& listener = entity.template AddComponent<TListener>();
    listener.gameEvent = &event;
    // The plain event's response carries no argument, while the other lambda accepts any number of
    // them and drops them, so both note the name alone. The name is captured by copy because the
    // response outlives the string passed in.
    if constexpr (std::is_same_v<TListener, GameEventListener>)
      listener.response.AddListener([name] { calls.push_back(name); });
    else
      listener.response.AddListener([name](auto...) { calls.push_back(name); });
    entity.SetActive(true);
    return listener;
  }
};

TEST_F(GameEventsTest, TheNewestListenerIsAnsweredFirstAndOnlyWhileEnabled) {
  auto& event = world().Assets().Create<GameEvent>();
  auto& a = Listen<GameEventListener>(event, "A");
  Listen<GameEventListener>(event, "B");
  Listen<GameEventListener>(event, "C");
  // A, B and C joined in that order, and the raising goes from the newest back to the oldest.
  event.Raise();
  EXPECT_EQ(calls, (Calls{"C", "B", "A"}));

  calls.clear();
  a.SetEnabled(false);
  event.Raise();
  EXPECT_EQ(calls, (Calls{"C", "B"}));

  // Enabled, disabled and enabled again: registered once, now as the newest.
  calls.clear();
  a.SetEnabled(true);
  a.SetEnabled(false);
  a.SetEnabled(true);
  a.OnEnable();  // a second registration of the same listener changes nothing
  event.Raise();
  EXPECT_EQ(calls, (Calls{"A", "C", "B"}));
  // Each raising above had at least one enabled listener, so the warning for an unheard event must
  // not appear.
  EXPECT_EQ(log_.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(GameEventsTest, ARaisingNobodyHearsLogsOneWarning) {
  WriteFile("events/LevelStart.asset.json", R"({ "type": "GameEvent", "fields": {} })");
  WriteFile("events/Hidden.asset.json", R"({ "type": "BoolGameEvent", "fields": {} })");
  auto& levelStart = *world().Assets().Load<GameEvent>("events/LevelStart.asset.json");
  auto& hidden = *world().Assets().Load<BoolGameEvent>("events/Hidden.asset.json");
  // This listener has joined and left again, so the event must count it as nobody, just like an
  // event that never had a listener.
  Listen<GameEventListener>(levelStart, "off").SetEnabled(false);

  struct Case {
    const char* what;
    std::function<void()> raise;
    std::string message;
    std::string context;
  };
  // The plain event puts its own name into the message and the typed one does not. Both give the
  // asset's name as the context, which is the file name without its extension:
  // events/Hidden.asset.json gives "Hidden".
  const std::vector<Case> cases = {
      {"GameEvent", [&] { levelStart.Raise(); },
       "Hey, LevelStart's speaking, it seems that I have been raised but nobody is listening to me. Maybe something "
       "is wrong?",
       "LevelStart"},
      {"BoolGameEvent", [&] { hidden.Raise(true); },
       "It seems that I have been raised but nobody is listening to me. Maybe something is wrong?", "Hidden"},
  };
  for (const Case& c : cases) {
    // Clearing before each raising makes the count of one entry cover this case alone, without the
    // lines of earlier cases.
    log_.Clear();
    c.raise();
    const auto entries = log_.Entries();
    ASSERT_EQ(entries.size(), 1u) << c.what;
    EXPECT_EQ(entries[0].level, Engine::LogLevel::Warning) << c.what;
    EXPECT_EQ(entries[0].message, c.message) << c.what;
    EXPECT_EQ(entries[0].context, c.context) << c.what;
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(GameEventsTest, AListenerDisablingItselfDuringARaisingLeavesTheOthersAnswered) {
  auto& event = world().Assets().Create<FloatGameEvent>();
  Listen<FloatGameEventListener>(event, "A");
  auto& b = Listen<FloatGameEventListener>(event, "B");
  Listen<FloatGameEventListener>(event, "C");
  // This response runs after the one that notes "B", so B is still noted in the first raising. B
  // then leaves in the middle of the walk, and A, which is still to come, must be neither skipped
  // nor answered twice.
  b.response.AddListener([&b](float) { b.SetEnabled(false); });
  event.Raise(1);
  EXPECT_EQ(calls, (Calls{"C", "B", "A"}));
  calls.clear();
  event.Raise(2);
  EXPECT_EQ(calls, (Calls{"C", "A"}));
}

TEST_F(GameEventsTest, AListenerEnabledDuringARaisingWaitsForTheNext) {
  auto& event = world().Assets().Create<GameEvent>();
  auto& late = Listen<GameEventListener>(event, "late");
  // Joining first and then leaving shows that the old place is not kept: once enabled again, late
  // counts as the newest.
  late.SetEnabled(false);
  Listen<GameEventListener>(event, "A");
  auto& b = Listen<GameEventListener>(event, "B");
  // B is answered first, so late joins while A is still waiting. It must stay silent until the
  // second raising, where it comes before B and A.
  b.response.AddListener([&late] { late.SetEnabled(true); });
  event.Raise();
  EXPECT_EQ(calls, (Calls{"B", "A"}));
  calls.clear();
  event.Raise();
  EXPECT_EQ(calls, (Calls{"late", "B", "A"}));
}

TEST_F(GameEventsTest, ResponsesRemovingOtherListenersLeaveEveryOtherListenerAnsweredOnce) {
  struct Case {
    const char* name;
    const char* removedByC;  // the listeners C's response disables
    // Expected of both raisings, since a listener that was removed stays disabled.
    Calls answered;
  };
  // C is the newest: it is answered first, and what it removes is not answered afterwards.
  const Case cases[] = {
      {"the oldest", "A", {"C", "B"}},
      {"both others", "AB", {"C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new event for each case keeps the listeners of the case before from hearing this one.
    auto& event = world().Assets().Create<GameEvent>();
    std::map<char, GameEventListener*> listeners;
    // The letters are enabled in turn, so A is the oldest and C the newest. Keying the map by
    // letter lets removedByC be read as a list of listeners.
    for (char name : std::string("ABC")) listeners[name] = &Listen<GameEventListener>(event, std::string(1, name));
    // Capturing by reference works because c and listeners outlive both raisings of this event.
    // With "AB", C notes itself and then disables A and B, so only C is noted. In the second
    // raising it disables them once more, which must change nothing.
    listeners['C']->response.AddListener([&] {
      for (const char* removed = c.removedByC; *removed; ++removed) listeners[*removed]->SetEnabled(false);
    });
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, c.answered);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, c.answered) << "the next raising answers those left";
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 0u);
  }
}

TEST_F(GameEventsTest, AFloatRaisedThroughLevelDataReachesEveryResponseUnchanged) {
  WriteFile("events/Speed.asset.json", R"({ "type": "FloatGameEvent", "fields": {} })");
  // The value travels from the relay on source through its fired event to the asset's Raise, then
  // to the listeners on near and far, and each hands it to Take of the relay on its own entity.
  WriteFile("scenes/wired.scene.json", R"({ "scene": "wired", "entities": [
    { "id": "source", "components": [ { "type": "SdFloatRelay", "fields": {
        "fired": [ { "target": "events/Speed.asset.json", "method": "Raise" } ] } } ] },
    { "id": "near", "components": [
      { "type": "SdFloatRelay" },
      { "type": "FloatGameEventListener", "fields": { "gameEvent": "events/Speed.asset.json",
          "response": [ { "target": "near#SdFloatRelay", "method": "Take" } ] } } ] },
    { "id": "far", "components": [
      { "type": "SdFloatRelay" },
      { "type": "FloatGameEventListener", "fields": { "gameEvent": "events/Speed.asset.json",
          "response": [ { "target": "far#SdFloatRelay", "method": "Take" } ] } } ] } ] })");
  Load("wired");
  // The relay wanted here is the one on source, as the other two have nothing wired to fired. The
  // listener on far comes later in the scene than the one on near and is answered first.
  world().FindObjectOfType<SdFloatRelay>()->fired.Raise(0.5f);
  EXPECT_EQ(calls, (Calls{"far " + std::to_string(0.5f), "near " + std::to_string(0.5f)}));
  // The scene's load is traced at info level; nothing may be reported.
  EXPECT_EQ(log_.Count(Engine::LogLevel::Warning) + log_.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(GameEventsTest, TheGenericFormsPassEveryArgumentUnchanged) {
  auto& event = world().Assets().Create<SdQuadEvent>();
  auto& listener = Listen<SdQuadListener>(event, "quad");
  EXPECT_EQ(listener.gameEvent.Get(), &event);
  // Added after the response from Listen, so "quad" is noted first and the arguments second.
  // std::to_string writes true as 1 and 0.25 as 0.250000.
  listener.response.AddListener([](bool b, int i, float f, std::string s) {
    calls.push_back(std::to_string(b) + " " + std::to_string(i) + " " + std::to_string(f) + " " + s);
  });
  event.Raise(true, -3, 0.25f, "go");
  EXPECT_EQ(calls, (Calls{"quad", "1 -3 " + std::to_string(0.25f) + " go"}));
}

TEST_F(GameEventsTest, AListenerWithoutAnEventFailsOnEnablingAndDisabling) {
  // Neither listener is given a gameEvent, so both are enabled with the field unset as the scene
  // loads.
  WriteFile("scenes/deaf.scene.json", R"({ "scene": "deaf", "entities": [
    { "id": "plain", "components": [ { "type": "GameEventListener" } ] },
    { "id": "typed", "components": [ { "type": "FloatGameEventListener" } ] } ] })");
  Load("deaf");
  for (const char* name : {"plain", "typed"}) {
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, std::string("on '") + name + "': the field 'gameEvent'"))
        << name;
  }
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 2u);
  // Forgets the two errors of enabling, so that the next count holds only those of disabling.
  log_.Clear();
  // Switching off the root entities disables their listeners, and each must report its unset field
  // again.
  for (Engine::Entity* root : world().Scenes().GetActiveScene().GetRootEntities()) root->SetActive(false);
  EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "FloatGameEventListener on 'typed': the field 'gameEvent'"));
}

}  // namespace
