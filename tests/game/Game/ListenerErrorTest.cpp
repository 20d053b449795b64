// One error policy for every kind of event: a listener that throws an authoring error is
// reported with its name, the listeners after it are still called and the code that raised the
// event goes on.

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/player_input.h"
#include "engine/input/programmatic_input_source.h"
#include "game/Game/Race/SpeedController.h"
#include "game/SharedData/GameEvents/GameEventOf.h"
#include "tests/support/scene_test_context.h"

namespace {

using Calls = std::vector<std::string>;
// Collects, in call order, what ran during a case: the names of noting entities, "performed" from
// the input action and "the caller" once the raise has returned. It is shared at file level
// because the listeners wired in level data are component methods, which cannot capture a test's
// local state. It is cleared before each case, so a case compares only its own calls.
Calls notes;

/// Notes its entity's name when called.
class LeNote : public Engine::Component {
 public:
  void Note() { notes.push_back(GetEntity().GetName()); }
};

/// Uses a reference the level data left empty: the null-reference error.
class LeThrower : public Engine::Component {
 public:
  Engine::Ref<Engine::Entity> partner;
  // The empty reference throws when it is dereferenced, before GetName could run, so a failing
  // listener leaves no note of its own.
  void Fail() { partner->GetName(); }
};

/// An event wired in level data.
class LeSource : public Engine::Component {
 public:
  Engine::InspectorEvent<> fired;
};

}  // namespace

// The scene's JSON finds these components and methods by the strings registered here, so a rename
// has to be made in both places.
ENGINE_REFLECT(LeNote, Engine::Component) { type.Method("Note", &LeNote::Note); }
ENGINE_REFLECT(LeThrower, Engine::Component) {
  type.Field("partner", &LeThrower::partner);
  type.Method("Fail", &LeThrower::Fail);
}
ENGINE_REFLECT(LeSource, Engine::Component) { type.Field("fired", &LeSource::fired); }

namespace {

// A power of two, exact in float as well as double, so the fixed step and the frame step are equal
// and a frame holds one fixed step.
constexpr double kStep = 1.0 / 64;

class ListenerErrorTest : public Engine::Testing::SceneTestContext {
 protected:
  ListenerErrorTest() {
    notes.clear();
    Engine::Time::SetFixedDeltaTime(static_cast<float>(kStep));
    WriteFile("input/run.asset.json", R"({ "type": "InputActionAsset", "fields": { "actions": [
      { "name": "Run", "bindings": [ { "device": "pointer", "control": "press" } ] } ] } })");
    WriteFile("events/Speed.asset.json", R"({ "type": "FloatGameEvent", "fields": {} })");
    // Every event below has three listeners: "first" notes, "thrower" fails, "last" notes.
    WriteFile("scenes/errors.scene.json", R"({ "scene": "errors", "entities": [
      { "id": "first", "components": [ { "type": "LeNote" } ] },
      { "id": "thrower", "components": [ { "type": "LeThrower" } ] },
      { "id": "last", "components": [ { "type": "LeNote" } ] },
      { "id": "source", "components": [ { "type": "LeSource", "fields": {
          "fired": [ { "target": "first#LeNote", "method": "Note" },
                     { "target": "thrower#LeThrower", "method": "Fail" },
                     { "target": "last#LeNote", "method": "Note" } ] } } ] },
      { "id": "player", "components": [
          { "type": "PlayerInput", "fields": { "actions": "input/run.asset.json" } } ] },
      { "id": "heardLast", "components": [ { "type": "FloatGameEventListener", "fields": {
          "gameEvent": "events/Speed.asset.json", "response": [ { "target": "first#LeNote", "method": "Note" } ] } } ] },
      { "id": "heardSecond", "components": [ { "type": "FloatGameEventListener", "fields": {
          "gameEvent": "events/Speed.asset.json",
          "response": [ { "target": "thrower#LeThrower", "method": "Fail" } ] } } ] },
      { "id": "heardFirst", "components": [ { "type": "FloatGameEventListener", "fields": {
          "gameEvent": "events/Speed.asset.json", "response": [ { "target": "last#LeNote", "method": "Note" } ] } } ] },
      { "id": "runner", "components": [ { "type": "SpeedController", "fields": {
          "accelerationCurve": { "keys": [[0, 0, 1, 1], [1, 1, 1, 1]] },
          "decelerationCurve": { "keys": [[0, 1, -1, -1], [1, 0, -1, -1]] },
          "Running": [ { "target": "first#LeNote", "method": "Note" },
                       { "target": "thrower#LeThrower", "method": "Fail" },
                       { "target": "last#LeNote", "method": "Note" } ] } } ] } ] })");
    // The files have to be written by now, since the scene refers to the input and event assets by
    // path.
    Load("errors");
    Step(1, kStep);
  }

  template <class T>
  T& Find() {
    return *world().FindObjectOfType<T>();
  }
  // Find suits the types the scene holds once; LeNote sits on two entities, so it is picked by
  // entity name, and a wrong name throws instead of returning the other one.
  LeNote& Note(const std::string& entity) {
    for (LeNote* note : world().FindObjectsOfType<LeNote>())
      if (note->GetEntity().GetName() == entity) return *note;
    throw std::runtime_error("no note on " + entity);
  }
};

TEST_F(ListenerErrorTest, AThrowingListenerIsReportedByNameAndTheOthersAndTheCallerGoOn) {
  LeThrower& thrower = Find<LeThrower>();
  // Generic in both the event and its arguments, so the same three listeners fit the int event and
  // the input action's event alike.
  const auto addCodeListeners = [&](auto& event) {
    event.AddListener([&](auto&&...) { Note("first").Note(); });
    // A lambda has no target and method names as a level data entry has, so these cases expect the
    // error to name the component and its empty field, not LeThrower.Fail.
    event.AddListener([&](auto&&...) { thrower.Fail(); }, &thrower);
    event.AddListener([&](auto&&...) { Note("last").Note(); });
  };
  // The input system takes ownership of the source; the pointer kept here is only for pressing it.
  auto* input =
      &world().GetService<Engine::InputSystem>().AddSource(std::make_unique<Engine::ProgrammaticInputSource>());
  Engine::InputAction& run = Find<Engine::PlayerInput>().GetAction("Run");
  // Runs after the started listeners, so its note shows that the throw among them did not cut the
  // action short.
  run.performed.AddListener([](const Engine::InputActionContext&) { notes.push_back("performed"); });
  SpeedController& speed = Find<SpeedController>();

  struct Case {
    const char* name;
    std::function<void()> raise;
    Calls expected;
    const char* error;  // what the one error line names
  };
  const Case cases[] = {
      {"an inspector event's listeners set in level data",
       [&] { Find<LeSource>().fired.Raise(); },
       {"first", "last", "the caller"},
       "LeThrower.Fail on 'thrower'"},
      {"an inspector event's listeners added in code",
       [&] {
         // Local to the case, so its listeners go away with it.
         Engine::InspectorEvent<int> event;
         addCodeListeners(event);
         event.Raise(1);
       },
       {"first", "last", "the caller"},
       "LeThrower on 'thrower': the field 'partner'"},
      {"an input action's listeners; the action goes on to performed",
       [&] {
         addCodeListeners(run.started);
         input->Press();
         // Press only sets the state; the action is raised during the step. The press is not
         // released, so the step in the last case does not start the action again.
         Step(1, kStep);
       },
       {"first", "last", "performed", "the caller"},
       "LeThrower on 'thrower': the field 'partner'"},
      {"a game event's listener components, newest first",
       [&] {
         // The listeners enable in file order, heardLast, heardSecond, heardFirst, and are called
         // in reverse: "last" notes, the thrower fails, "first" notes.
         world().Assets().Load<Tarnwick::SharedData::GameEvents::FloatGameEvent>("events/Speed.asset.json")->Raise(2);
       },
       {"last", "first", "the caller"},
       "LeThrower.Fail on 'thrower'"},
      {"a speed controller's Running: the step's coefficient is stored after the event",
       [&] {
         speed.Run();
         Step(1, kStep);
         // One step of 1/64 s along the linear curve gives 1/320, a ramp of 320 steps or 5 s. Had
         // the error escaped the event, the coefficient would still be 0.
         EXPECT_FLOAT_EQ(speed.Coefficient(), 1 / 320.0f);
       },
       {"first", "last", "the caller"},
       "LeThrower.Fail on 'thrower'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.clear();
    // Without this the count below would include the errors of earlier cases.
    log_.Clear();
    c.raise();
    // Reached only if the raise returned normally, which is how the list shows that the caller
    // went on.
    notes.push_back("the caller");
    EXPECT_EQ(notes, c.expected);
    // An assert, not an expectation: the next line reads the last entry, which needs a log that is
    // not empty.
    ASSERT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
    EXPECT_THAT(log_.Entries().back().message, testing::HasSubstr(c.error));
  }
}

}  // namespace
