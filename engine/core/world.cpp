#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <unordered_set>

#include "engine/base/job_pool.h"
#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/guarded_call.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"

namespace Engine {

World* World::current_ = nullptr;

namespace {

// A world's clocks are its thread's alone, so entries logged from other threads carry none.
thread_local bool onWorldThread = false;

std::optional<LogClock> ClockOfTheCurrentFrame() {
  const World* world = onWorldThread ? World::TryCurrent() : nullptr;
  if (!world || !world->InFrame()) return std::nullopt;
  return LogClock{Time::GetTime(), Time::FrameCount()};
}

}  // namespace

World::World(WorldOptions options) : options_(std::move(options)) {
  assert(!current_ && "only one world at a time");
  current_ = this;
  onWorldThread = true;
  Log::SetClockSource(&ClockOfTheCurrentFrame);
  // The workers start now if no world or app has started them, so that none starts in a frame.
  JobPool::Shared();
  time_.fixedDeltaTime = options_.fixedDeltaTime;
  time_.fixedUnscaledDeltaTime = options_.fixedDeltaTime;
  assets_ = std::make_unique<AssetRegistry>(*this);
  routines_ = std::make_unique<RoutineScheduler>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
  scenes_->UnloadEverything();
  FlushDestroys();
  // Templates of prefab assets, and anything else still standing.
  while (!entities_.empty()) DestroyEntityNow(*entities_.back());
  routines_.reset();
  assets_.reset();
  scenes_.reset();
  // Services last, newest first: older services may be used by newer ones.
  while (!services_.empty()) services_.pop_back();
  Log::SetClockSource(nullptr);
  onWorldThread = false;
  current_ = nullptr;
}

World& World::Current() {
  assert(current_ && "no world is running");
  return *current_;
}

template <class F>
void World::Call(Component& component, F&& call) const {
  GuardedCall(component, [&] { call(component); });
}

void World::ReportCallError(const Object* subject, const std::exception& error, std::string_view method) const {
  const auto* component =
      subject && subject->GetType().Kind() == TypeKind::Component ? static_cast<const Component*>(subject) : nullptr;
  std::string where;
  std::string context;
  if (subject) {
    where = subject->GetType().Name();
    if (!method.empty()) where += "." + std::string(method);
  }
  if (component) {
    context = component->GetEntity().GetName();
    where += " on '" + context + "'";
  } else if (subject) {
    context = subject->GetName();
    where += " '" + context + "'";
  }
  if (const auto* missing = dynamic_cast<const NullReferenceError*>(&error)) {
    std::string field;
    if (component) {
      for (const FieldInfo& info : component->GetType().Fields()) {
        std::string path = info.name;
        auto* owner = const_cast<void*>(static_cast<const void*>(static_cast<const Object*>(component)));
        if (info.ops->locate(info.address(owner), missing->Reference(), path)) {
          field = path;
          break;
        }
      }
    }
    Log::Error("NullReferenceException: " + where + ": " +
                   (field.empty() ? std::string("a missing reference was used")
                                  : "the field '" + field + "' is not set or its target was destroyed"),
               context);
    return;
  }
  Log::Error(std::string(error.what()) + (where.empty() ? "" : " (" + where + ")"), context);
}

// ---- Frame ----

void World::Step(double realElapsedSeconds) {
  inFrame_ = true;
  TimeState& t = time_;
  const auto report = [this](Component* c, const std::exception& error) { ReportCallError(c, error); };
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
      fixedUpdates_.ForEach([](Component* c) { c->FixedUpdate(); }, report);
      RunHooks(FramePhase::FixedStep);
      routines_->ResumeFixedStep();
      t.inFixedTimeStep = false;
    }
  }

  RunHooks(FramePhase::Input);
  RunStarts();
  updates_.ForEach([](Component* c) { c->Update(); }, report);
  routines_->ResumeFrame();
  scenes_->CompletePending();
  RunHooks(FramePhase::Animation);
  RunHooks(FramePhase::Tweens);
  lateUpdates_.ForEach([](Component* c) { c->LateUpdate(); }, report);
  RunHooks(FramePhase::Render);
  FlushDestroys();
  routines_->ResumeEndOfFrame();
  ++t.frameCount;
  inFrame_ = false;
}

void World::RunStarts() {
  // Components made live by a Start get theirs in the same step, before any Update.
  while (!pendingStarts_.empty()) {
    std::vector<Component*> due;
    for (ObjectId id : std::exchange(pendingStarts_, {}))
      if (auto* c = static_cast<Component*>(FindObject(id)); c && c->live_ && !c->started_) due.push_back(c);
    std::sort(due.begin(), due.end(), [](const Component* a, const Component* b) {
      const int oa = a->GetType().ExecutionOrder(), ob = b->GetType().ExecutionOrder();
      return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    });
    std::vector<ObjectId> ids;
    for (Component* c : due) ids.push_back(c->GetId());
    for (ObjectId id : ids) {
      auto* c = static_cast<Component*>(FindObject(id));
      if (!c || !c->live_ || c->started_) continue;
      c->started_ = true;
      List(*c, true);
      Call(*c, [](Component& x) { x.Start(); });
    }
  }
}

void World::DrawGizmos(const std::function<void()>& beforeEach) {
  gizmos_.ForEach(
      [&beforeEach](Component* c) {
        if (beforeEach) beforeEach();
        c->OnDrawGizmos();
      },
      [this](Component* c, const std::exception& error) { ReportCallError(c, error); });
}

uint64_t World::AddHook(FramePhase phase, std::function<void()> hook, int priority) {
  Hook entry{++nextHookId_, phase, priority, std::make_unique<HookCall>(HookCall{std::move(hook)})};
  auto at = std::upper_bound(hooks_.begin(), hooks_.end(), entry, [](const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.priority < b.priority;
  });
  hooks_.insert(at, std::move(entry));
  return nextHookId_;
}

void World::RemoveHook(uint64_t id) {
  for (Hook& hook : hooks_)
    if (hook.id == id) hook.call->removed = true;
  if (hookWalks_ == 0) std::erase_if(hooks_, [](const Hook& h) { return h.call->removed; });
}

void World::RunHooks(FramePhase phase) {
  // The hooks due are listed first: one added by a hook waits for the next walk, one removed is
  // skipped. Phases do not nest, so one list serves every walk.
  dueHooks_.clear();
  for (const Hook& hook : hooks_)
    if (hook.phase == phase && !hook.call->removed) dueHooks_.push_back(hook.call.get());
  ++hookWalks_;
  for (size_t i = 0; i < dueHooks_.size(); ++i) {
    HookCall* due = dueHooks_[i];
    if (!due->removed) GuardedCall({}, due->call);
  }
  if (--hookWalks_ == 0) std::erase_if(hooks_, [](const Hook& h) { return h.call->removed; });
}

// ---- Entities and activation ----

Entity& World::NewEntity(std::string name) {
  auto entity = std::unique_ptr<Entity>(new Entity());
  entity->SetName(std::move(name));
  TypeOf<Entity>().Adopt(*entity);
  Entity& e = *entity;
  entityIndex_[&e] = entities_.size();
  entities_.push_back(std::move(entity));
  auto transform = TypeOf<Transform>().CreateObject();
  e.transform_ = static_cast<Transform*>(transform.get());
  e.transform_->entity_ = &e;
  e.transform_->sequence_ = ++nextSequence_;
  e.components_.push_back(std::unique_ptr<Component>(static_cast<Component*>(transform.release())));
  return e;
}

Entity& World::CreateEntity(std::string name, Scene* scene) {
  Entity& e = NewEntity(std::move(name));
  AttachToScene(e, scene ? scene : &scenes_->GetActiveScene());
  RefreshActivation(e);
  return e;
}

void World::AttachToScene(Entity& root, Scene* scene) {
  std::vector<Transform*> stack{root.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->GetEntity().scene_ = scene;
    stack.insert(stack.end(), t->children_.begin(), t->children_.end());
  }
  if (scene && !root.transform_->parent_) scene->roots_.push_back(&root);
}

void World::OnComponentAdded(Component& component) {
  component.sequence_ = ++nextSequence_;
  if (component.entity_->activeInHierarchy_) Activate({&component});
}

void World::Activate(std::vector<Component*> components) {
  std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
    const int oa = a->GetType().ExecutionOrder(), ob = b->GetType().ExecutionOrder();
    return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
  });
  std::vector<ObjectId> ids;
  for (Component* c : components) ids.push_back(c->GetId());
  // Each call may change the world: every component is looked up again before its turn.
  for (ObjectId id : ids) {
    auto* c = static_cast<Component*>(FindObject(id));
    if (!c || c->destroying_ || !c->entity_->activeInHierarchy_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      Call(*c, [](Component& x) { x.Awake(); });
      c = static_cast<Component*>(FindObject(id));
      if (!c || c->destroying_ || !c->entity_->activeInHierarchy_) continue;
    }
    if (c->enabled_ && !c->live_) BecomeLive(*c);
  }
}

void World::BecomeLive(Component& c) {
  c.live_ = true;
  ++hierarchyVersion_;
  const unsigned hooks = c.GetType().Hooks();
  if ((hooks & kHookStart) && !c.started_) {
    pendingStarts_.push_back(c.GetId());
  } else {
    c.started_ = true;
    List(c, true);
  }
  Call(c, [](Component& x) { x.OnEnable(); });
}

void World::BecomeNotLive(Component& c) {
  c.live_ = false;
  ++hierarchyVersion_;
  List(c, false);
  Call(c, [](Component& x) { x.OnDisable(); });
}

void World::List(Component& c, bool listed) {
  const unsigned hooks = c.GetType().Hooks();
  const int order = c.GetType().ExecutionOrder();
  CallList* lists[] = {&updates_, &fixedUpdates_, &lateUpdates_, &gizmos_};
  const unsigned bits[] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate, kHookDrawGizmos};
  for (int i = 0; i < 4; ++i) {
    if (!(hooks & bits[i])) continue;
    if (listed)
      lists[i]->Add(&c, order, c.sequence_);
    else
      lists[i]->Remove(&c, order, c.sequence_);
  }
}

void World::OnEnabledChanged(Component& c) {
  if (!c.entity_->activeInHierarchy_ || c.destroying_) return;
  if (c.enabled_ && !c.live_) {
    Activate({&c});
  } else if (!c.enabled_ && c.live_) {
    BecomeNotLive(c);
  }
}

void World::RefreshActivation(Entity& root) { RefreshActivation(std::vector<Entity*>{&root}); }

void World::RefreshActivation(const std::vector<Entity*>& roots) {
  std::vector<Component*> activated;
  std::vector<ObjectId> deactivated;
  std::vector<Entity*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    const Entity* parent = e->transform_->parent_ ? &e->transform_->parent_->GetEntity() : nullptr;
    const bool now =
        e->scene_ && e->scene_->loaded_ && e->activeSelf_ && (!parent || parent->activeInHierarchy_) && !e->destroying_;
    if (now != e->activeInHierarchy_) {
      e->activeInHierarchy_ = now;
      for (auto& c : e->components_) {
        if (now)
          activated.push_back(c.get());
        else if (c->live_)
          deactivated.push_back(c->GetId());
        if (!now) routines_->StopAllOf(*c);
      }
    }
    for (auto it = e->transform_->children_.rbegin(); it != e->transform_->children_.rend(); ++it)
      stack.push_back(&(*it)->GetEntity());
  }
  for (ObjectId id : deactivated)
    if (auto* c = static_cast<Component*>(FindObject(id)); c && c->live_) BecomeNotLive(*c);
  Activate(std::move(activated));
}

void World::OnParentChanged(Entity& entity, Scene* oldScene) {
  ++hierarchyVersion_;
  Scene* newScene = entity.transform_->parent_ ? entity.transform_->parent_->GetEntity().scene_ : oldScene;
  if (oldScene && !entity.transform_->parent_) {
    auto& roots = oldScene->roots_;
    if (std::find(roots.begin(), roots.end(), &entity) == roots.end()) roots.push_back(&entity);
  }
  if (newScene != oldScene) AttachToScene(entity, newScene);
  RefreshActivation(entity);
}

void World::DontDestroyOnLoad(Entity& entity) {
  Entity& root = entity.GetTransform().GetRoot().GetEntity();
  if (root.scene_ == &scenes_->KeptAliveScene()) return;
  if (root.scene_) std::erase(root.scene_->roots_, &root);
  AttachToScene(root, &scenes_->KeptAliveScene());
}

std::vector<Component*> World::FindObjectsOfType(const TypeInfo& type, bool includeInactive) const {
  std::vector<Component*> found;
  for (const auto& scene : scenes_->AllScenes()) {
    if (!scene->loaded_) continue;
    for (Entity* root : scene->roots_) {
      root->CollectInChildren(type, includeInactive, [&](Component& c) {
        if (includeInactive || c.live_) found.push_back(&c);
      });
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
    const int oa = a->GetType().ExecutionOrder(), ob = b->GetType().ExecutionOrder();
    return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
  });
  return found;
}

// ---- Destruction ----

void World::Destroy(Object& object) {
  if (std::find(pendingDestroys_.begin(), pendingDestroys_.end(), object.GetId()) == pendingDestroys_.end())
    pendingDestroys_.push_back(object.GetId());
}

void World::DestroyImmediate(Object& object) { DestroyNow(object); }

void World::FlushDestroys() {
  while (!pendingDestroys_.empty()) {
    for (ObjectId id : std::exchange(pendingDestroys_, {}))
      if (Object* o = FindObject(id)) DestroyNow(*o);
  }
}

void World::DestroyNow(Object& object) {
  switch (object.GetType().Kind()) {
    case TypeKind::Entity:
      return DestroyEntityNow(static_cast<Entity&>(object));
    case TypeKind::Component:
      return DestroyComponentNow(static_cast<Component&>(object));
    case TypeKind::Asset:
      return assets_->Destroy(static_cast<Asset&>(object));
    default:
      assert(false && "not a destroyable object");
  }
}

void World::DestroyComponentNow(Component& c) {
  if (&c == c.entity_->transform_) {
    Log::Error("Can't destroy the Transform of '" + c.entity_->GetName() + "'", c.entity_->GetName());
    return;
  }
  if (c.destroying_) return;
  c.destroying_ = true;
  const ObjectId id = c.GetId();
  if (c.live_) BecomeNotLive(c);
  if (c.awoken_) Call(c, [](Component& x) { x.OnDestroy(); });
  auto* still = static_cast<Component*>(FindObject(id));
  if (!still) return;
  routines_->StopAllOf(*still);
  std::erase(pendingStarts_, id);
  auto& list = still->entity_->components_;
  std::erase_if(list, [still](const std::unique_ptr<Component>& p) { return p.get() == still; });
}

void World::DestroyEntityNow(Entity& entity) {
  if (entity.destroying_) return;
  std::vector<ObjectId> subtree;
  std::vector<Entity*> stack{&entity};
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    e->destroying_ = true;
    subtree.push_back(e->GetId());
    for (auto it = e->transform_->children_.rbegin(); it != e->transform_->children_.rend(); ++it)
      stack.push_back(&(*it)->GetEntity());
  }
  // OnDisable for every live component of the tree, then OnDestroy for every awoken one.
  std::vector<ObjectId> components;
  for (ObjectId id : subtree)
    if (auto* e = static_cast<Entity*>(FindObject(id)))
      for (auto& c : e->components_) components.push_back(c->GetId());
  for (ObjectId id : components)
    if (auto* c = static_cast<Component*>(FindObject(id)); c && c->live_) BecomeNotLive(*c);
  for (ObjectId id : components) {
    auto* c = static_cast<Component*>(FindObject(id));
    if (!c) continue;
    c->destroying_ = true;
    if (c->awoken_) Call(*c, [](Component& x) { x.OnDestroy(); });
  }
  // Only components that have not started can wait for Start: the list is searched once, and
  // only for them, so that a large tree does not search it once per component.
  std::unordered_set<ObjectId> unstarted;
  for (ObjectId id : components) {
    if (auto* c = static_cast<Component*>(FindObject(id))) {
      routines_->StopAllOf(*c);
      if (!c->started_) unstarted.insert(id);
    }
  }
  if (!unstarted.empty()) std::erase_if(pendingStarts_, [&](ObjectId id) { return unstarted.contains(id); });
  auto* root = static_cast<Entity*>(FindObject(subtree.front()));
  if (!root) return;
  if (Transform* parent = root->transform_->parent_)
    std::erase(parent->children_, root->transform_);
  else if (root->scene_) {
    // Searched from the end: scenes and the world go newest root first, so it is found at once.
    auto& roots = root->scene_->roots_;
    if (const auto it = std::find(roots.rbegin(), roots.rend(), root); it != roots.rend())
      roots.erase(std::next(it).base());
  }
  // Children before parents, so no entity outlives the transform it points at.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    auto* e = static_cast<Entity*>(FindObject(*it));
    if (!e) continue;
    const size_t index = entityIndex_.at(e);
    entityIndex_.erase(e);
    if (index != entities_.size() - 1) {
      std::swap(entities_[index], entities_.back());
      entityIndex_[entities_[index].get()] = index;
    }
    // Components go first, Transform last, so that no component sees a dead transform.
    auto& list = e->components_;
    while (list.size() > 1) list.pop_back();
    entities_.pop_back();
  }
}

}  // namespace Engine
