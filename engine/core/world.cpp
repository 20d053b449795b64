#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "engine/base/job_pool.h"
#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/guarded_call.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world_internal.h"

namespace Engine {

World* World::current_ = nullptr;

namespace {

// A world's clocks are its thread's alone, so entries logged from other threads carry none.
thread_local World* worldOfThisThread = nullptr;

std::optional<LogClock> ClockOfTheCurrentFrame() {
  World* world = worldOfThisThread;
  if (!world || !world->InFrame()) return std::nullopt;
  // The game time as Time::GetTime gives it: the fixed clock while a fixed step runs.
  const TimeState& t = world->Time();
  return LogClock{t.inFixedTimeStep ? t.fixedTime : t.time, t.frameCount};
}

}  // namespace

World::World(WorldOptions options) : options_(std::move(options)) {
  assert(!current_ && "only one world at a time");
  current_ = this;
  worldOfThisThread = this;
  Log::SetClockSource(&ClockOfTheCurrentFrame);
  // The workers start now if no world or app has started them, so that none starts in a frame.
  JobPool::Shared();
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  time_.fixedUnscaledDeltaTime = options_.fixedDeltaTime;
  internals_ = std::make_unique<WorldInternals>(*this);
  assets_ = std::make_unique<AssetRegistry>(*this);
  routines_ = std::make_unique<RoutineScheduler>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
  scenes_->UnloadEverything();
  internals_->FlushDestroys();
  // Templates of prefab assets, and anything else still standing.
  internals_->DestroyEverything();
  routines_.reset();
  assets_.reset();
  scenes_.reset();
  // Services last, newest first: older services may be used by newer ones.
  while (!services_.empty()) services_.pop_back();
  internals_.reset();
  Log::SetClockSource(nullptr);
  worldOfThisThread = nullptr;
  current_ = nullptr;
}

World& World::Current() {
  assert(current_ && "no world is running");
  return *current_;
}

// ---- Frame ----

void World::Step(double realElapsedSeconds) {
  inFrame_ = true;
  TimeState& t = time_;
  const double elapsed = std::max(0.0, realElapsedSeconds);
  const float real = static_cast<float>(elapsed);
  t.unscaledDeltaTime = real;
  t.unscaledTime += elapsed;
  const double delta = std::min(elapsed, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
  t.deltaTime = static_cast<float>(delta);
  t.time = frameClock_.Advance(t.time, delta);
  t.smoothDeltaTime = t.frameCount == 0 ? t.deltaTime : t.smoothDeltaTime + 0.2f * (t.deltaTime - t.smoothDeltaTime);

  // Fixed steps catch up with the frame clock; a tolerance keeps float drift from losing a step.
  if (t.timeScale > 0) {
    t.fixedUnscaledDeltaTime = t.fixedDeltaTime / t.timeScale;
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-6) {
      t.fixedTime += t.fixedDeltaTime;
      t.fixedUnscaledTime += t.fixedUnscaledDeltaTime;
      t.inFixedTimeStep = true;
      for (int s = static_cast<int>(Stage::FixedUpdate); s <= static_cast<int>(Stage::FixedRoutines); ++s)
        RunStage(static_cast<Stage>(s));
      t.inFixedTimeStep = false;
    }
  }

  for (int s = static_cast<int>(Stage::Input); s < kStageCount; ++s) RunStage(static_cast<Stage>(s));
  ++t.frameCount;
  inFrame_ = false;
}

void World::RunStage(Stage stage) {
  switch (stage) {
    case Stage::FixedUpdate:
      internals_->CallFixedUpdates();
      break;
    case Stage::FixedRoutines:
      routines_->ResumeFixedStep();
      break;
    case Stage::Start:
      internals_->RunStarts();
      break;
    case Stage::Update:
      internals_->CallUpdates();
      break;
    case Stage::Routines:
      routines_->ResumeFrame();
      break;
    case Stage::SceneLoads:
      scenes_->CompletePending();
      break;
    case Stage::LateUpdate:
      internals_->CallLateUpdates();
      break;
    case Stage::EndOfFrame:
      internals_->FlushDestroys();
      routines_->ResumeEndOfFrame();
      break;
    default:  // the services' stages: their hooks are all there is
      break;
  }
  RunHooks(stage);
}

uint64_t World::AddHook(Stage stage, std::function<void()> hook) {
  hooks_[static_cast<int>(stage)].push_back({++nextHookId_, std::make_unique<HookCall>(HookCall{std::move(hook)})});
  return nextHookId_;
}

void World::RemoveHook(uint64_t id) {
  for (auto& stage : hooks_) {
    for (Hook& hook : stage)
      if (hook.id == id) hook.call->removed = true;
    if (hookWalks_ == 0) std::erase_if(stage, [](const Hook& h) { return h.call->removed; });
  }
}

void World::RunHooks(Stage stage) {
  std::vector<Hook>& hooks = hooks_[static_cast<int>(stage)];
  if (hooks.empty()) return;
  // The hooks due are listed first: one added by a hook waits for the next walk, one removed is
  // skipped. Stages do not nest, so one list serves every walk.
  dueHooks_.clear();
  for (const Hook& hook : hooks)
    if (!hook.call->removed) dueHooks_.push_back(hook.call.get());
  ++hookWalks_;
  for (size_t i = 0; i < dueHooks_.size(); ++i) {
    HookCall* due = dueHooks_[i];
    if (!due->removed) GuardedCall({}, due->call);
  }
  if (--hookWalks_ == 0)
    for (auto& each : hooks_) std::erase_if(each, [](const Hook& h) { return h.call->removed; });
}

// ---- The rest of the contract, kept by the internals ----

Entity& World::CreateEntity(std::string name, Scene* scene) { return internals_->CreateEntity(std::move(name), scene); }

void World::Destroy(Object& object) { internals_->Destroy(object); }

void World::DestroyImmediate(Object& object) { internals_->DestroyNow(object); }

Entity& World::Instantiate(const Entity& original, Transform* parent) {
  return internals_->Instantiate(original, parent);
}

Component& World::InstantiateComponent(const Component& original, Transform* parent) {
  return internals_->InstantiateComponent(original, parent);
}

void World::DontDestroyOnLoad(Entity& entity) { internals_->DontDestroyOnLoad(entity); }

std::vector<Component*> World::FindObjectsOfType(const TypeInfo& type, bool includeInactive) const {
  return internals_->FindObjectsOfType(type, includeInactive);
}

void World::DrawGizmos(const std::function<void()>& beforeEach) { internals_->DrawGizmos(beforeEach); }

}  // namespace Engine
