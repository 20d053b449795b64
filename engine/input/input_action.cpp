/*
 * Turns the down and up events of bound controls into started, performed and cancelled
 * notifications. Apply raises only when held_ goes from empty to one control or back to empty,
 * while AssumeHeld and Reset change the same state silently. Listeners may reset or destroy the
 * action, so state is updated before each raise.
 */
#include "engine/input/input_action.h"

#include <algorithm>

#include "engine/core/guarded_call.h"

namespace Engine {

ListenerId InputActionEvent::AddListener(Callback callback, const Object* listener) {
  return listeners_.Add({std::move(callback), listener ? listener->GetId() : ObjectId{}});
}

void InputActionEvent::RemoveListener(ListenerId id) { listeners_.Remove(id); }

bool InputActionEvent::Raise(const InputActionContext& context, const Object* owner) {
  return listeners_.ForEach([&](const RuntimeListener<const InputActionContext&>& l) {
    // Generation 0 marks a listener added without an object, and the owner is named in its place.
    GuardedCall(l.listener.generation != 0 ? Callee(l.listener) : Callee(owner), [&] { l.callback(context); });
  });
}

InputAction::InputAction(std::string name, std::vector<InputControl> bindings, const Object* owner)
    : name_(std::move(name)), bindings_(std::move(bindings)), owner_(owner) {}

bool InputAction::IsBound(const InputControl& control) const {
  return std::find(bindings_.begin(), bindings_.end(), control) != bindings_.end();
}

void InputAction::Apply(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::PointerMove || event.kind == InputEvent::Kind::Scroll || !IsBound(event.control))
    return;
  const auto at = std::find(held_.begin(), held_.end(), event.control);
  if (event.kind == InputEvent::Kind::Down) {
    if (at != held_.end()) return;
    held_.push_back(event.control);
    if (held_.size() > 1) return;
    phase_ = InputActionPhase::Started;
    // False means the action is gone, so no member may be touched after it.
    if (!started.Raise({*this, InputActionPhase::Started, event.control}, owner_)) return;
    if (held_.empty()) return;  // a listener reset the action
    phase_ = InputActionPhase::Performed;
    performed.Raise({*this, InputActionPhase::Performed, event.control}, owner_);
  } else {
    if (at == held_.end()) return;
    held_.erase(at);
    // With two controls held, the first release leaves one in held_ and stops here; the second
    // goes on to cancel.
    if (!held_.empty()) return;
    phase_ = InputActionPhase::Cancelled;
    cancelled.Raise({*this, InputActionPhase::Cancelled, event.control}, owner_);
  }
}

void InputAction::AssumeHeld(const InputControl& control) {
  // A duplicate entry would outlast the control's single release and keep the action pressed.
  if (!IsBound(control) || std::find(held_.begin(), held_.end(), control) != held_.end()) return;
  held_.push_back(control);
  phase_ = InputActionPhase::Performed;
}

void InputAction::Reset() {
  held_.clear();
  phase_ = InputActionPhase::Waiting;
}

}  // namespace Engine
