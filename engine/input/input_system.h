#pragma once
// InputSystem: the per-world input service. Once per frame, in Stage::Input (after the fixed
// steps, before Start and Update, on the world's thread), it collects the due events of every
// source in the order the sources were added, brings the key and pointer state up to date with
// all of them, and then feeds the same events, in order, to every listening action. Callbacks
// therefore see the frame's final pointer and key state, and a press and release within one
// frame still raise started, performed and cancelled, in that order.

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_source.h"
#include "engine/input/key.h"
#include "engine/input/pointer_state.h"

namespace Engine {

class InputAction;

class InputSystem : public WorldService {
 public:
  explicit InputSystem(World& world);
  ~InputSystem() override;

  /// Adds a source; the system owns it until RemoveSource or the end of the world.
  template <class T>
  T& AddSource(std::unique_ptr<T> source) {
    T& added = *source;
    AddSourceImpl(std::move(source));
    return added;
  }
  void RemoveSource(const InputSource& source);

  /// Held at the end of this frame's Input stage.
  bool GetKey(Key key) const { return held_[static_cast<size_t>(key)]; }
  /// Went down (up) during this frame; true for that one frame only.
  bool GetKeyDown(Key key) const { return wentDown_[static_cast<size_t>(key)]; }
  bool GetKeyUp(Key key) const { return wentUp_[static_cast<size_t>(key)]; }
  const PointerState& Pointer() const { return pointer_; }
  /// A button of any connected controller, as the keys above.
  bool GetButton(GamepadButton button) const { return buttonsHeld_[static_cast<size_t>(button)]; }
  bool GetButtonDown(GamepadButton button) const { return buttonsWentDown_[static_cast<size_t>(button)]; }

  /// Actions that receive events from the next Input stage on, in the order added; the caller
  /// removes its actions before destroying them. A bound control held now counts as held by the
  /// action, so that its release is heard and a holder reads it pressed.
  void AddAction(InputAction& action);
  void RemoveAction(const InputAction& action);

 private:
  void AddSourceImpl(std::unique_ptr<InputSource> source);
  void OnInputStage();
  void ApplyToState(const InputEvent& event);
  bool IsHeld(const InputControl& control) const;

  World& world_;
  uint64_t hook_ = 0;
  double lastFrameTime_ = 0;
  std::vector<std::unique_ptr<InputSource>> sources_;
  std::vector<InputAction*> actions_;  // null where one was removed while events were delivered
  bool dispatching_ = false;
  std::vector<InputEvent> events_;  // this frame's, kept to reuse the storage
  std::bitset<kKeyCount> held_, wentDown_, wentUp_;
  std::bitset<kGamepadButtonCount> buttonsHeld_, buttonsWentDown_;
  bool mouseHeld_ = false;
  bool touchHeld_ = false;
  PointerState pointer_;
};

}  // namespace Engine
