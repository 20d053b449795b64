#pragma once
// InputAction: a named button action of an action set, bound to one or more controls. It is
// pressed while any of its bound controls is held:
//   - the first bound control going down raises started, then performed, in the same frame;
//   - the last held bound control going up raises cancelled;
//   - a second control going down while one is held, or one going up while another is still held,
//     raises nothing.
// The owner of the action set (PlayerInput) owns its actions; the input system feeds them events
// in the Input stage, after the pointer and key state of the frame is up to date.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/listeners.h"
#include "engine/input/input_control.h"
#include "engine/input/input_event.h"

namespace Engine {

class InputAction;

enum class InputActionPhase { Waiting, Started, Performed, Cancelled };

/// What a callback is told: the action, the phase being raised and the control that caused it.
struct InputActionContext {
  const InputAction& action;
  InputActionPhase phase;
  InputControl control;
};

/// One of an action's three notifications, with run-time listeners.
class InputActionEvent {
 public:
  using Callback = std::function<void(const InputActionContext&)>;

  /// Adds a listener, called after those added before it; the id removes it again. `listener`,
  /// when given, is the object the callback belongs to, named in the error line if it throws
  /// (otherwise the action's owner is named).
  ListenerId AddListener(Callback callback, const Object* listener = nullptr);
  /// Removing an unknown (or already removed) id does nothing.
  void RemoveListener(ListenerId id);

 private:
  friend class InputAction;
  /// False when a listener destroyed the action (its owner's action set).
  bool Raise(const InputActionContext& context, const Object* owner);
  Listeners<RuntimeListener<const InputActionContext&>> listeners_;
};

class InputAction {
 public:
  /// `owner` is named in the error line when a listener that names no object throws.
  InputAction(std::string name, std::vector<InputControl> bindings, const Object* owner);
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& GetName() const { return name_; }
  std::span<const InputControl> Bindings() const { return bindings_; }
  /// Whether a bound control is held, as of the events applied so far this frame.
  bool IsPressed() const { return !held_.empty(); }
  /// Started or Performed while pressed; Cancelled after a release (until the next press).
  InputActionPhase Phase() const { return phase_; }

  InputActionEvent started;
  InputActionEvent performed;
  InputActionEvent cancelled;

  /// Called by the input system for every event of the frame, in order. A listener that throws
  /// is reported and the others are still called.
  void Apply(const InputEvent& event);
  /// Forgets held controls without raising anything (the owner stopped listening); a later press
  /// starts afresh.
  void Reset();
  /// Takes `control` as held already, without raising anything: it went down before the action
  /// listened (a press that began before its level was loaded). Its release cancels as usual.
  void AssumeHeld(const InputControl& control);

 private:
  bool IsBound(const InputControl& control) const;
  std::string name_;
  std::vector<InputControl> bindings_;
  const Object* owner_;
  std::vector<InputControl> held_;  // bound controls held now, each once
  InputActionPhase phase_ = InputActionPhase::Waiting;
};

}  // namespace Engine
