/*
 * Runs the life of entities and components: creation, activation, Start, per-frame calls and
 * destruction. Creation, enabling, reparenting and scene changes lead to Activate, which gives
 * Awake and then BecomeLive; BecomeLive either puts a component on the call lists or queues it for
 * RunStarts, and BecomeNotLive undoes the listing. User code may destroy or deactivate things
 * during a call, so work that spans several calls is kept as object ids and looked up again before
 * each use. State flags are set before the call they describe, so that a nested request sees the
 * new state. Destroy only queues an id; FlushDestroys does the work.
 */
#include "engine/core/world_internal.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/guarded_call.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"

namespace Engine {
namespace {

// Lower execution order goes first, and ties go to the lower sequence number, that is, the
// component created earlier. Order -10 with sequence 7 comes before order 0 with sequence 3.
bool InExecutionOrder(const Component* a, const Component* b) {
  const int oa = a->GetType().ExecutionOrder(), ob = b->GetType().ExecutionOrder();
  return oa != ob ? oa < ob : a->Sequence() < b->Sequence();
}

// The error handler handed to the call lists' ForEach; calls to a single component go through Call
// instead.
void ReportAt(Component* component, const std::exception& error) { ReportCallError(component, error); }

}  // namespace

template <class F>
void WorldInternals::Call(Component& component, F&& call) const {
  GuardedCall(component, [&] { call(component); });
}

// ---- The frame's calls ----

void WorldInternals::CallFixedUpdates() {
  fixedUpdates_.ForEach([](Component* c) { c->FixedUpdate(); }, ReportAt);
}
void WorldInternals::CallUpdates() {
  updates_.ForEach([](Component* c) { c->Update(); }, ReportAt);
}
void WorldInternals::CallLateUpdates() {
  lateUpdates_.ForEach([](Component* c) { c->LateUpdate(); }, ReportAt);
}

void WorldInternals::RunStarts() {
  // Components made live by a Start get theirs in the same step, before any Update.
  while (!pendingStarts_.empty()) {
    std::vector<Component*> due;
    // The exchange empties the queue first, so ids pushed by a Start land in a fresh list that the
    // outer loop picks up. A component disabled before its Start is dropped here and queued again
    // by BecomeLive when it is next enabled.
    for (ObjectId id : std::exchange(pendingStarts_, {}))
      if (auto* c = static_cast<Component*>(FindObject(id)); c && c->live_ && !c->started_) due.push_back(c);
    std::sort(due.begin(), due.end(), InExecutionOrder);
    std::vector<ObjectId> ids;
    for (Component* c : due) ids.push_back(c->GetId());
    for (ObjectId id : ids) {
      auto* c = static_cast<Component*>(FindObject(id));
      // An earlier Start may have destroyed or disabled this one. It also catches duplicates:
      // disabling and re-enabling before Start queues the same id twice, and the second turn finds
      // started_ set.
      if (!c || !c->live_ || c->started_) continue;
      c->started_ = true;
      // Listed before Start runs: if Start disables its own component, BecomeNotLive must find the
      // entry to remove. Listing afterwards would leave a component that is not live on the lists.
      List(*c, true);
      Call(*c, [](Component& x) { x.Start(); });
    }
  }
}

void WorldInternals::DrawGizmos(const std::function<void()>& beforeEach) {
  gizmos_.ForEach(
      [&beforeEach](Component* c) {
        if (beforeEach) beforeEach();
        c->OnDrawGizmos();
      },
      ReportAt);
}

// ---- Entities and activation ----

Entity& WorldInternals::NewEntity(std::string name) {
  auto entity = std::unique_ptr<Entity>(new Entity());
  entity->SetName(std::move(name));
  entity->world_ = &world_;
  TypeOf<Entity>().Adopt(*entity);
  Entity& e = *entity;
  // The size before the push is the slot the entity is about to take. DestroyEntityNow needs this
  // index to remove it without a search.
  entityIndex_[&e] = entities_.size();
  entities_.push_back(std::move(entity));
  auto transform = TypeOf<Transform>().CreateObject();
  e.transform_ = static_cast<Transform*>(transform.get());
  e.transform_->entity_ = &e;
  e.transform_->sequence_ = ++nextSequence_;
  // The Transform is components_[0] from the start, and DestroyComponentNow refuses to remove it.
  // DestroyEntityNow relies on that position to destroy it last.
  e.components_.push_back(std::unique_ptr<Component>(static_cast<Component*>(transform.release())));
  return e;
}

Entity& WorldInternals::CreateEntity(std::string name, Scene* scene) {
  Entity& e = NewEntity(std::move(name));
  AttachToScene(e, scene ? scene : &world_.Scenes().GetActiveScene());
  RefreshActivation(e);
  return e;
}

// Only adds to the new scene's roots: an entity that was a root elsewhere must be taken off that
// list by the caller, as DontDestroyOnLoad does. An entity with a parent is tagged with the scene
// but not listed as a root.
void WorldInternals::AttachToScene(Entity& root, Scene* scene) {
  std::vector<Transform*> stack{root.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->GetEntity().scene_ = scene;
    stack.insert(stack.end(), t->children_.begin(), t->children_.end());
  }
  if (scene && !root.transform_->parent_) scene->roots_.push_back(&root);
}

Component& WorldInternals::AddComponent(Entity& entity, const TypeInfo& type) {
  std::unique_ptr<Object> object = type.CreateObject();
  auto* component = static_cast<Component*>(object.release());
  component->entity_ = &entity;
  component->sequence_ = ++nextSequence_;
  // The entity owns the component before Activate runs, so Awake already finds it among the
  // entity's components.
  entity.components_.emplace_back(component);
  if (entity.activeInHierarchy_) Activate({component});
  return *component;
}

// Awake and OnEnable run as a pair per component, not as two passes: with A ordered before B, A
// gets both before B gets Awake. A disabled component still gets Awake, but no OnEnable until it
// is enabled.
void WorldInternals::Activate(std::vector<Component*> components) {
  std::stable_sort(components.begin(), components.end(), InExecutionOrder);
  std::vector<ObjectId> ids;
  for (Component* c : components) ids.push_back(c->GetId());
  // Each call may change the world: every component is looked up again before its turn.
  for (ObjectId id : ids) {
    auto* c = static_cast<Component*>(FindObject(id));
    if (!c || c->destroying_ || !c->entity_->activeInHierarchy_) continue;
    if (!c->awoken_) {
      // Set before the call, so an Awake that switches its own entity off and on can't be given a
      // second Awake.
      c->awoken_ = true;
      Call(*c, [](Component& x) { x.Awake(); });
      c = static_cast<Component*>(FindObject(id));
      if (!c || c->destroying_ || !c->entity_->activeInHierarchy_) continue;
    }
    // Awake may itself have led to a nested activation that made the component live; testing live_
    // prevents a second OnEnable.
    if (c->enabled_ && !c->live_) BecomeLive(*c);
  }
}

void WorldInternals::BecomeLive(Component& c) {
  c.live_ = true;
  NoteHierarchyChanged();
  const unsigned hooks = c.GetType().Hooks();
  // A component whose type has a Start hook stays off the call lists until RunStarts, so no Update
  // can precede its Start. Without the hook, or once started, it is listed immediately.
  if ((hooks & kHookStart) && !c.started_) {
    pendingStarts_.push_back(c.GetId());
  } else {
    c.started_ = true;
    List(c, true);
  }
  Call(c, [](Component& x) { x.OnEnable(); });
}

// The component is off the lists and no longer live by the time OnDisable runs.
void WorldInternals::BecomeNotLive(Component& c) {
  c.live_ = false;
  NoteHierarchyChanged();
  List(c, false);
  Call(c, [](Component& x) { x.OnDisable(); });
}

void WorldInternals::List(Component& c, bool listed) {
  const unsigned hooks = c.GetType().Hooks();
  const int order = c.GetType().ExecutionOrder();
  // This array and bits are parallel: entry i of one belongs to entry i of the other. A type with
  // only the Update and LateUpdate hooks touches entries 0 and 2, and the same order and sequence
  // are passed for adding and removing.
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

void WorldInternals::OnEnabledChanged(Component& c) {
  // On an inactive entity the flag alone changes; Activate reads enabled_ once the entity becomes
  // active.
  if (!c.entity_->activeInHierarchy_ || c.destroying_) return;
  if (c.enabled_ && !c.live_) {
    // Goes through Activate rather than BecomeLive, because a component enabled by another's Awake
    // may not have had its own yet.
    Activate({&c});
  } else if (!c.enabled_ && c.live_) {
    BecomeNotLive(c);
  }
}

void WorldInternals::RefreshActivation(Entity& root) { RefreshActivation(std::vector<Entity*>{&root}); }

// Works in two phases: first the flags of the whole subtree, then the calls, so user code never
// sees a half-updated tree. OnDisable calls come before any Awake or OnEnable.
void WorldInternals::RefreshActivation(const std::vector<Entity*>& roots) {
  std::vector<Component*> activated;
  std::vector<ObjectId> deactivated;
  std::vector<Entity*> stack(roots.rbegin(), roots.rend());
  RoutineScheduler& routines = world_.Routines();
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    const Entity* parent = e->transform_->parent_ ? &e->transform_->parent_->GetEntity() : nullptr;
    // Parents are popped before their children, so the parent's flag is already current. If a
    // parent is switched off, its child becomes inactive too, though the child's own activeSelf_
    // stays true.
    const bool now =
        e->scene_ && e->scene_->loaded_ && e->activeSelf_ && (!parent || parent->activeInHierarchy_) && !e->destroying_;
    if (now != e->activeInHierarchy_) {
      e->activeInHierarchy_ = now;
      for (auto& c : e->components_) {
        if (now)
          activated.push_back(c.get());
        else if (c->live_)
          deactivated.push_back(c->GetId());
        // Applies to components that are not live as well: a disabled one may still have routines.
        if (!now) routines.StopAllOf(*c);
      }
    }
    for (auto it = e->transform_->children_.rbegin(); it != e->transform_->children_.rend(); ++it)
      stack.push_back(&(*it)->GetEntity());
  }
  for (ObjectId id : deactivated)
    if (auto* c = static_cast<Component*>(FindObject(id)); c && c->live_) BecomeNotLive(*c);
  Activate(std::move(activated));
}

// An entity that loses its parent stays in its old scene and becomes a root there; one that gains
// a parent takes the parent's scene, with its subtree. Activity is refreshed even within one
// scene, since the new parent may be inactive.
void WorldInternals::OnParentChanged(Entity& entity, Scene* oldScene) {
  NoteHierarchyChanged();
  Scene* newScene = entity.transform_->parent_ ? entity.transform_->parent_->GetEntity().scene_ : oldScene;
  if (oldScene && !entity.transform_->parent_) {
    auto& roots = oldScene->roots_;
    if (std::find(roots.begin(), roots.end(), &entity) == roots.end()) roots.push_back(&entity);
  }
  if (newScene != oldScene) AttachToScene(entity, newScene);
  RefreshActivation(entity);
}

void WorldInternals::DontDestroyOnLoad(Entity& entity) {
  // The whole hierarchy moves, whichever member was passed in, because a scene lists only roots.
  Entity& root = entity.GetTransform().GetRoot().GetEntity();
  Scene& keptAlive = world_.Scenes().KeptAliveScene();
  if (root.scene_ == &keptAlive) return;
  if (root.scene_) std::erase(root.scene_->roots_, &root);
  AttachToScene(root, &keptAlive);
}

// Walks the roots of loaded scenes, so templates, which have no scene, are not found. Without
// includeInactive, a disabled component on an active entity is left out too, by the live_ test.
std::vector<Component*> WorldInternals::FindObjectsOfType(const TypeInfo& type, bool includeInactive) const {
  std::vector<Component*> found;
  for (const auto& scene : world_.Scenes().AllScenes()) {
    if (!scene->loaded_) continue;
    for (Entity* root : scene->roots_) {
      root->CollectInChildren(type, includeInactive, [&](Component& c) {
        if (includeInactive || c.live_) found.push_back(&c);
      });
    }
  }
  std::stable_sort(found.begin(), found.end(), InExecutionOrder);
  return found;
}

// ---- Destruction ----

void WorldInternals::Destroy(Object& object) {
  if (std::find(pendingDestroys_.begin(), pendingDestroys_.end(), object.GetId()) == pendingDestroys_.end())
    pendingDestroys_.push_back(object.GetId());
}

void WorldInternals::FlushDestroys() {
  while (!pendingDestroys_.empty()) {
    // Destroys requested by OnDisable or OnDestroy go into the emptied queue for the next round.
    // If a parent and its child are both queued, the parent's turn takes the child along and the
    // child's id then finds nothing.
    for (ObjectId id : std::exchange(pendingDestroys_, {}))
      if (Object* o = FindObject(id)) DestroyNow(*o);
  }
}

void WorldInternals::DestroyEverything() {
  while (!entities_.empty()) DestroyEntityNow(*entities_.back());
}

void WorldInternals::DestroyNow(Object& object) {
  switch (object.GetType().Kind()) {
    case TypeKind::Entity:
      return DestroyEntityNow(static_cast<Entity&>(object));
    case TypeKind::Component:
      return DestroyComponentNow(static_cast<Component&>(object));
    case TypeKind::Asset:
      return world_.Assets().Destroy(static_cast<Asset&>(object));
    default:
      assert(false && "not a destroyable object");
  }
}

void WorldInternals::DestroyComponentNow(Component& c) {
  if (&c == c.entity_->transform_) {
    Log::Error("Can't destroy the Transform of '" + c.entity_->GetName() + "'", c.entity_->GetName());
    return;
  }
  if (c.destroying_) return;
  // Set before OnDisable, so that a nested destroy returns early and re-enabling is ignored by
  // OnEnabledChanged.
  c.destroying_ = true;
  const ObjectId id = c.GetId();
  if (c.live_) BecomeNotLive(c);
  // A component that never had Awake gets no OnDestroy.
  if (c.awoken_) Call(c, [](Component& x) { x.OnDestroy(); });
  // OnDestroy may have removed the component, for instance by destroying its entity at once.
  auto* still = static_cast<Component*>(FindObject(id));
  if (!still) return;
  world_.Routines().StopAllOf(*still);
  std::erase(pendingStarts_, id);
  auto& list = still->entity_->components_;
  std::erase_if(list, [still](const std::unique_ptr<Component>& p) { return p.get() == still; });
}

void WorldInternals::DestroyEntityNow(Entity& entity) {
  if (entity.destroying_) return;
  std::vector<ObjectId> subtree;
  std::vector<Entity*> stack{&entity};
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    // The whole subtree is marked before any user code runs: RefreshActivation then can't make a
    // member active again, and destroying one from a callback does nothing.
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
      world_.Routines().StopAllOf(*c);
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
    // A reverse iterator's base() is one past its element, hence the next: with roots A, B, C and
    // B found, it.base() is C while std::next(it).base() is B.
    if (const auto it = std::find(roots.rbegin(), roots.rend(), root); it != roots.rend())
      roots.erase(std::next(it).base());
  }
  // Children before parents, so no entity outlives the transform it points at.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    auto* e = static_cast<Entity*>(FindObject(*it));
    if (!e) continue;
    const size_t index = entityIndex_.at(e);
    entityIndex_.erase(e);
    // The last entity fills the gap, so removal takes no shifting: with A, B, C, D and B going, D
    // moves to slot 1, its index is updated, and B is popped from the end.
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
