/*
 * Turns one frame's pointer, key and gamepad state into calls on UI behaviours, from a hook in
 * Stage::UiEvents. Process finds the entity under the pointer, then runs hover, press, drag,
 * release, scroll and focus in turn, each working on that target and on a shared event record.
 * What lasts between frames (hovered chain, press, drag and click handlers, focus) is kept as
 * object ids and looked up again before use, because a handler may destroy any of these objects.
 * Pointer events climb from the entity hit to the nearest ancestor that handles them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/guarded_call.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

// The cast is unchecked, so just ids of entities may be passed; selected_ holds a component's id
// and is looked up separately.
Entity* EntityOf(ObjectId id) { return static_cast<Entity*>(FindObject(id)); }
// Null becomes the default id, which stands for "nothing" throughout.
ObjectId IdOf(const Entity* entity) { return entity ? entity->GetId() : ObjectId{}; }
Entity* ParentOf(const Entity& entity) {
  const Transform* parent = entity.GetTransform().GetParent();
  return parent ? &parent->GetEntity() : nullptr;
}

// `kinds` is a set of flags, and handling one of them is enough.
UiBehaviour* AsHandler(Component& component, unsigned kinds) {
  if (!component.IsLive() || !component.GetType().IsA(TypeOf<UiBehaviour>())) return nullptr;
  auto& behaviour = static_cast<UiBehaviour&>(component);
  return behaviour.HandledPointerEvents() & kinds ? &behaviour : nullptr;
}

/// The nearest entity, from `entity` up, with a live handler of any of `kinds`.
Entity* FindHandler(Entity* entity, unsigned kinds) {
  for (; entity; entity = ParentOf(*entity))
    for (const auto& component : entity->Components())
      if (AsHandler(*component, kinds)) return entity;
  return nullptr;
}

// `kind` must be a single flag; a combination matches no case and calls nothing.
void Call(UiBehaviour& behaviour, PointerEvents kind, const PointerEventData& data) {
  switch (kind) {
    case kPointerEnter:
      return behaviour.OnPointerEnter(data);
    case kPointerExit:
      return behaviour.OnPointerExit(data);
    case kPointerDown:
      return behaviour.OnPointerDown(data);
    case kPointerUp:
      return behaviour.OnPointerUp(data);
    case kPointerClick:
      return behaviour.OnPointerClick(data);
    case kBeginDrag:
      return behaviour.OnBeginDrag(data);
    case kDrag:
      return behaviour.OnDrag(data);
    case kEndDrag:
      return behaviour.OnEndDrag(data);
    case kScroll:
      return behaviour.OnScroll(data);
  }
}

bool Contains(const std::vector<ObjectId>& ids, ObjectId id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
  hook_ = world_.AddHook(Stage::UiEvents, [this] { Process(); });
}

// The hook's callback captures this object, so it must not outlive it.
EventSystem::~EventSystem() { world_.RemoveHook(hook_); }

// A focused selectable that is no longer live reads as null at once, though its id stays in
// selected_ until Process clears it.
Selectable* EventSystem::CurrentSelected() const {
  auto* selectable = static_cast<Selectable*>(FindObject(selected_));
  return selectable && selectable->IsLive() ? selectable : nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) { selected_ = selectable ? selectable->GetId() : ObjectId{}; }

// Compares first, so a selectable can give up its own focus without taking it from another.
void EventSystem::Deselect(const Selectable& selectable) {
  if (selected_ == selectable.GetId()) selected_ = {};
}

void EventSystem::Process() {
  if (const Selectable* selected = CurrentSelected(); !selected || !selected->IsInteractable()) selected_ = {};

  const PointerState& pointer = world_.GetService<InputSystem>().Pointer();
  // A finger that lifted points at nothing (after the frame of its release, which clicks), so
  // what it tapped does not stay highlighted.
  const bool lifted = pointer.touch && !pointer.down;
  // The cast comes first and is kept as an id: handlers may destroy what it found. A still
  // pointer over a still screen hits what it hit before: every move, new element or change of
  // what is drawn shows in some canvas's batches, which then count one more rebuild.
  const std::vector<Canvas*>& canvases = world_.GetService<UiSystem>().Canvases();
  uint64_t seen = canvases.size();
  // Folds the canvases' order, ids and rebuild counts into one number to compare with that of the
  // last cast. Multiplying before each addition makes order matter, and unsigned overflow simply
  // wraps.
  for (const Canvas* canvas : canvases) seen = seen * 1000003 + canvas->GetId().Key() * 31 + canvas->Rebuilds();
  if (lifted && !pointer.wentUp) {
    target_ = {};
    // Forgetting the cast makes the next touch cast afresh, even at the same position.
    cast_ = false;
  } else if (!cast_ || pointer.position != castAt_ || seen != castCanvases_ || pointer.wentDown || pointer.wentUp) {
    const Graphic* graphic = RaycastUi(canvases, pointer.position);
    target_ = graphic ? graphic->GetEntity().GetId() : ObjectId{};
    castAt_ = pointer.position;
    castCanvases_ = seen;
    cast_ = true;
  }
  // The delta has to be taken before the position is overwritten on the next line.
  data_.delta = pointer.position - data_.position;
  data_.position = pointer.position;
  data_.scrollDelta = pointer.scrollDelta;
  data_.pressEntity = pressing_ ? EntityOf(pressHit_) : nullptr;

  Hover();
  // A release and a new press in one frame: the press that was going on ends first.
  const bool releaseFirst = pointer.wentUp && pointer.wentDown && pointer.down;
  if (releaseFirst) Release();
  if (pointer.wentDown) Press();
  if (pressing_) Drag();
  // When press and release fall in one frame and the pointer ends up, Press has already run above,
  // so a tap shorter than a frame still clicks.
  if (pointer.wentUp && !releaseFirst) Release();
  if (pointer.scrollDelta != Vector2{}) Deliver(IdOf(FindHandler(EntityOf(target_), kScroll)), kScroll);
  if (lifted && pointer.wentUp) {
    // Release needed the target to decide on the click. Clearing it now and running Hover again
    // sends the exits in the frame of the lift.
    target_ = {};
    Hover();
  }
  Navigate();
}

// The hovered set is the target with all its ancestors. Moving from one child to its sibling sends
// an exit to the first and an enter to the second, and nothing to the parent they share. Exits go
// out before enters.
void EventSystem::Hover() {
  hovering_.clear();
  for (Entity* entity = EntityOf(target_); entity; entity = ParentOf(*entity)) hovering_.push_back(entity->GetId());
  for (ObjectId id : hovered_)
    if (!Contains(hovering_, id)) Deliver(id, kPointerExit);
  for (ObjectId id : hovering_)
    if (!Contains(hovered_, id)) Deliver(id, kPointerEnter);
  hovered_.swap(hovering_);
}

// Settles who gets the up, the click and the drag of this press; they are kept until Release,
// wherever the pointer goes, unless a drag takes the press over.
void EventSystem::Press() {
  Entity* hit = EntityOf(target_);
  Entity* down = FindHandler(hit, kPointerDown);
  Entity* click = FindHandler(hit, kPointerClick);
  pressing_ = true;
  pressHit_ = target_;
  // What takes clicks without the down takes the press (its up) too.
  pressHandler_ = IdOf(down ? down : click);
  clickHandler_ = IdOf(click);
  dragHandler_ = IdOf(FindHandler(hit, kBeginDrag | kDrag | kEndDrag));
  data_.pressPosition = data_.position;
  data_.pressEntity = hit;
  data_.dragging = false;
  // A press anywhere but on the focused selectable takes the focus away; a selectable pressed
  // takes it in its own handler.
  if (const Selectable* selected = CurrentSelected(); selected && &selected->GetEntity() != down) selected_ = {};
  Deliver(IdOf(down), kPointerDown);
}

void EventSystem::Drag() {
  if (!data_.dragging) {
    const Vector2 moved = data_.position - data_.pressPosition;
    // Squared lengths are compared to save a square root: a movement of (3, 4) gives 25, which
    // starts a drag if the threshold is 5 or less. Without a drag handler no drag begins.
    if (!EntityOf(dragHandler_) || moved.SqrMagnitude() < kDragThreshold * kDragThreshold) return;
    data_.dragging = true;
    Deliver(dragHandler_, kBeginDrag);
    // A drag taken by another element (a scroll view around a button) cancels the press.
    if (pressHandler_ != dragHandler_) {
      // The pressed element gets its up now, and clearing both ids keeps Release from sending it a
      // second up or a click. An element that handles both press and drag keeps its press and can
      // still be clicked.
      Deliver(pressHandler_, kPointerUp);
      pressHandler_ = clickHandler_ = {};
    }
  }
  // Also reached in the frame a drag begins, so the handler gets its first drag right after the
  // begin; a pointer held still sends none.
  if (data_.delta != Vector2{}) Deliver(dragHandler_, kDrag);
}

void EventSystem::Release() {
  if (!pressing_) return;
  Deliver(pressHandler_, kPointerUp);
  // Handlers are compared, not the entities hit, so pressing a button's label and releasing on its
  // icon is a click if the button handles both. The lookup follows the up event, so a target
  // destroyed by that handler gets no click. The dragging flag is still set here, and a click
  // handler can read it.
  if (clickHandler_ != ObjectId{} && IdOf(FindHandler(EntityOf(target_), kPointerClick)) == clickHandler_)
    Deliver(clickHandler_, kPointerClick);
  if (data_.dragging) Deliver(dragHandler_, kEndDrag);
  pressing_ = false;
  pressHit_ = pressHandler_ = clickHandler_ = dragHandler_ = {};
  data_.pressEntity = nullptr;
  data_.dragging = false;
}

void EventSystem::Navigate() {
  const InputSystem& input = world_.GetService<InputSystem>();
  const auto pressed = [&input](Key key, GamepadButton button) {
    return input.GetKeyDown(key) || input.GetButtonDown(button);
  };
  // Later tests overwrite earlier ones, so up and right pressed in the same frame move right.
  Vector2 direction;
  if (pressed(Key::UpArrow, GamepadButton::DpadUp)) direction = {0, 1};
  if (pressed(Key::DownArrow, GamepadButton::DpadDown)) direction = {0, -1};
  if (pressed(Key::LeftArrow, GamepadButton::DpadLeft)) direction = {-1, 0};
  if (pressed(Key::RightArrow, GamepadButton::DpadRight)) direction = {1, 0};
  const bool tab = input.GetKeyDown(Key::Tab);
  if (direction != Vector2{} || tab) {
    const bool back = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    MoveFocus(direction, tab ? (back ? -1 : 1) : 0);
  }
  // Follows the focus move, so a submit in the same frame goes to the newly focused selectable.
  if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space) || input.GetButtonDown(GamepadButton::South))
    if (Selectable* selected = CurrentSelected(); selected && selected->IsInteractable())
      GuardedCall(*selected, [selected] { selected->OnSubmit(); });
}

void EventSystem::MoveFocus(Vector2 direction, int readingStep) {
  candidates_.clear();
  const std::vector<Canvas*>& canvases = world_.GetService<UiSystem>().Canvases();
  // Goes from the last canvas back and stops at the first that offers a candidate, so focus moves
  // within one canvas and all positions compared share its space.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend() && candidates_.empty(); ++canvas) {
    for (const UiNode& node : (*canvas)->Nodes()) {
      const Vector2 centre = node.rect->CurrentRect().Center();
      for (const auto& component : node.rect->GetEntity().Components()) {
        if (!component->IsLive() || !component->GetType().IsA(TypeOf<Selectable>())) continue;
        auto* selectable = static_cast<Selectable*>(component.get());
        if (!selectable->IsInteractable()) continue;
        const Vector3 at = node.toCanvas.Apply({centre.x, centre.y, 0});
        candidates_.push_back({selectable, {at.x, at.y}});
      }
    }
  }
  if (candidates_.empty()) return;
  SortInReadingOrder(candidates_);
  const Selectable* selected = CurrentSelected();
  const auto current = std::find_if(candidates_.begin(), candidates_.end(),
                                    [selected](const FocusCandidate& c) { return c.selectable == selected; });
  // With no focus, or focus on something outside the candidates, the first in reading order is
  // taken.
  int next = 0;
  if (current != candidates_.end()) {
    const auto at = static_cast<int>(current - candidates_.begin());
    const auto count = static_cast<int>(candidates_.size());
    // Adding the count keeps the remainder from going negative: from index 0 of 3, a step back
    // gives (0 - 1 + 3) % 3 = 2, the last. A step takes precedence over a direction; a negative
    // result leaves the focus alone.
    next = readingStep != 0 ? (at + readingStep + count) % count : NearestInDirection(candidates_, at, direction);
  }
  if (next >= 0) SetSelected(candidates_[static_cast<size_t>(next)].selectable);
}

void EventSystem::Deliver(ObjectId entityId, PointerEvents kind) {
  const Entity* entity = EntityOf(entityId);
  if (!entity) return;
  // Receivers are listed by id before any is called, because a handler may add or remove
  // components of the entity. Each is then looked up again, and those gone or no longer live are
  // passed over.
  receivers_.clear();
  for (const auto& component : entity->Components())
    if (AsHandler(*component, kind)) receivers_.push_back(component->GetId());
  for (ObjectId id : receivers_) {
    auto* behaviour = static_cast<UiBehaviour*>(FindObject(id));
    if (behaviour && behaviour->IsLive()) GuardedCall(*behaviour, [&] { Call(*behaviour, kind, data_); });
  }
}

}  // namespace Engine
