#include "engine/input/input_action.h"

#include <algorithm>
#include <exception>

#include "engine/core/world.h"

namespace Engine {

InputSubscriptionId InputActionEvent::Subscribe(Callback callback) {
  subscribers_.emplace_back(++nextId_, std::move(callback));
  return nextId_;
}

void InputActionEvent::Unsubscribe(InputSubscriptionId id) {
  std::erase_if(subscribers_, [id](const auto& entry) { return entry.first == id; });
}

void InputActionEvent::Raise(const InputActionContext& context, const Object* owner) const {
  if (subscribers_.empty()) return;
  // Subscribers may subscribe or unsubscribe while being called: call a snapshot.
  const auto snapshot = subscribers_;
  for (const auto& [id, callback] : snapshot) {
    try {
      callback(context);
    } catch (const std::exception& error) {
      World::Current().ReportCallError(owner, error);
    }
  }
}

InputAction::InputAction(std::string name, std::vector<InputControl> bindings, const Object* owner)
    : name_(std::move(name)), bindings_(std::move(bindings)), owner_(owner) {}

bool InputAction::IsBound(const InputControl& control) const {
  return std::find(bindings_.begin(), bindings_.end(), control) != bindings_.end();
}

void InputAction::Apply(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::PointerMove || !IsBound(event.control)) return;
  const auto at = std::find(held_.begin(), held_.end(), event.control);
  if (event.kind == InputEvent::Kind::Down) {
    if (at != held_.end()) return;
    held_.push_back(event.control);
    if (held_.size() > 1) return;
    phase_ = InputActionPhase::Started;
    started.Raise({*this, InputActionPhase::Started, event.control}, owner_);
    if (held_.empty()) return;  // a subscriber reset the action
    phase_ = InputActionPhase::Performed;
    performed.Raise({*this, InputActionPhase::Performed, event.control}, owner_);
  } else {
    if (at == held_.end()) return;
    held_.erase(at);
    if (!held_.empty()) return;
    phase_ = InputActionPhase::Cancelled;
    cancelled.Raise({*this, InputActionPhase::Cancelled, event.control}, owner_);
  }
}

void InputAction::Reset() {
  held_.clear();
  phase_ = InputActionPhase::Waiting;
}

}  // namespace Engine
