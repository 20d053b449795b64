/*
 * Records one race from the events of its level: when it started, which ending came first and how
 * the player stood then. Start builds the listeners, and both the start request and the ending go
 * through routines that wait for the end of a frame. Player, Standing and Runners read the shared
 * assets directly, so those must be set before they are called; MissingFields names the ones that
 * are not.
 */
#include "game/Game/Session/RaceSession.h"

#include <utility>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/Game/Elimination/Ejector.h"
#include "game/Game/Elimination/Killable.h"
#include "game/Game/Race/InputsController.h"
#include "game/Game/Race/PathFollower.h"

using Tarnwick::SharedData::GameEvents::GameEvent;
using Tarnwick::SharedData::GameEvents::GameEventListener;

namespace {
bool IsPlayer(const PathFollower& runner) { return runner.GetEntity().GetComponent<InputsController>() != nullptr; }
}  // namespace

std::vector<std::string> RaceSession::MissingFields() const {
  std::vector<std::string> missing;
  const auto check = [&missing](bool set, const char* field) {
    if (!set) missing.push_back(field);
  };
  check(bool(raceStarted), "raceStarted");
  check(bool(levelCompleted), "levelCompleted");
  check(bool(gameOver), "gameOver");
  check(bool(playerRank), "playerRank");
  check(bool(progression), "progression");
  check(bool(runners), "runners");
  check(bool(giants), "giants");
  return missing;
}

PathFollower* RaceSession::Player() const {
  for (const Engine::Ref<PathFollower>& runner : runners->Items)
    if (runner && IsPlayer(*runner)) return runner.Get();
  return nullptr;
}

RaceOutcome RaceSession::Standing(std::string outcome) const {
  return {std::move(outcome), Engine::Time::State().time, playerRank->value, progression->value};
}

std::vector<RunnerStanding> RaceSession::Runners() const {
  std::vector<RunnerStanding> standings;
  for (const Engine::Ref<PathFollower>& runner : runners->Items) {
    if (!runner) continue;
    const Engine::Entity& entity = runner->GetEntity();
    // Both components are optional: a runner without a Killable counts as alive, and one without
    // an Ejector as not ejected.
    const Killable* killable = entity.GetComponent<Killable>();
    const Ejector* ejector = entity.GetComponent<Ejector>();
    standings.push_back(
        {entity.GetName(), IsPlayer(*runner), runner->T(), !killable || killable->alive, ejector && ejector->ejected});
  }
  return standings;
}

void RaceSession::Start() {
  // The listeners are a child of the session, so that they go with its scene; inactive while they
  // are put together, since a listener registers with its event on enabling.
  Engine::Entity& listeners = GetWorld().CreateEntity("Race Session Listeners", GetEntity().GetScene());
  listeners.SetActive(false);
  listeners.GetTransform().SetParent(&GetTransform());
  auto& started = listeners.AddComponent<GameEventListener>();
  started.gameEvent = raceStarted.Get();
  started.response.AddListener([this] {
    // Only the first raise counts: raised at 3.0 and again at 9.5, the start stays 3.0.
    if (!startedAt_) startedAt_ = Engine::Time::State().time;
  });
  Listen(listeners, *levelCompleted, "complete");
  Listen(listeners, *gameOver, "game_over");
  listeners.SetActive(true);
  StartRoutine(AfterFirstFrame());
}

// Requests made before the first frame is over leave only a flag, so several of them still give a
// single raise.
void RaceSession::StartRace() {
  if (firstFrameOver_)
    raceStarted->Raise();
  else
    startAsked_ = true;
}

Engine::Routine RaceSession::AfterFirstFrame() {
  co_await Engine::WaitForEndOfFrame{};
  // Set before the raise, so that a listener calling StartRace in response raises at once instead
  // of setting a flag that nothing reads again.
  firstFrameOver_ = true;
  if (std::exchange(startAsked_, false)) raceStarted->Raise();
}

void RaceSession::Listen(Engine::Entity& listeners, GameEvent& event, const char* outcome) {
  auto& listener = listeners.AddComponent<GameEventListener>();
  listener.gameEvent = &event;
  listener.response.AddListener([this, outcome] {
    // The flag is needed because outcome_ stays empty until the frame ends. If "complete" and
    // "game_over" are raised in the same frame, the second finds heard_ set and cannot start a
    // routine that would overwrite the first.
    if (heard_) return;
    heard_ = true;
    StartRoutine(SettleAtEndOfFrame(outcome));
  });
}

// The name is taken by value so that the suspended routine owns its copy across the wait.
Engine::Routine RaceSession::SettleAtEndOfFrame(std::string outcome) {
  co_await Engine::WaitForEndOfFrame{};
  outcome_ = Standing(std::move(outcome));
}

ENGINE_REFLECT(RaceSession, Engine::Component) {
  type.Field("raceStarted", &RaceSession::raceStarted);
  type.Field("levelCompleted", &RaceSession::levelCompleted);
  type.Field("gameOver", &RaceSession::gameOver);
  type.Field("playerRank", &RaceSession::playerRank);
  type.Field("progression", &RaceSession::progression);
  type.Field("runners", &RaceSession::runners);
  type.Field("giants", &RaceSession::giants);
  type.Method("StartRace", &RaceSession::StartRace);
}
