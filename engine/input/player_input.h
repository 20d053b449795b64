#pragma once
// PlayerInput: the component that owns a player's action set. It makes its own actions from the
// input-action asset the first time they are needed and feeds them the frame's input while it is
// live. Listeners of its actions survive disabling; a press held when it is disabled is
// forgotten without a cancelled notification.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_asset.h"

namespace Engine {

class PlayerInput : public Component {
 public:
  Ref<InputActionAsset> actions;

  /// The action of that name. A missing `actions` asset, or an asset without that action, is an
  /// authoring error (NullReferenceError naming the field, or AuthoringError).
  InputAction& GetAction(std::string_view name);

  ~PlayerInput() override;

  /// Starts listening to the input system.
  void OnEnable() override;
  /// Stops listening; held presses are forgotten. Also called before the component is destroyed.
  void OnDisable() override;

 private:
  void BuildActions();
  std::vector<std::unique_ptr<InputAction>> actions_;
  bool built_ = false;
  bool listening_ = false;
};

}  // namespace Engine
