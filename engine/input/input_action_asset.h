#pragma once
// InputActionAsset: an action set as a data asset, e.g. assets/input/player.asset.json:
//   {"type": "InputActionAsset", "fields": {"actions": [
//     {"name": "Run", "bindings": [{"device": "pointer", "control": "press"},
//                                  {"device": "keyboard", "control": "space"}]}]}}
// The asset is the authored definition only; each PlayerInput that uses it makes its own actions,
// so two players never share pressed state or subscribers.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/input/input_control.h"

namespace Engine {

/// One button action as authored: its name and the controls that press it.
struct InputActionDefinition {
  static constexpr bool kReflectedRecord = true;
  std::string name;
  std::vector<InputControl> bindings;
};

class InputActionAsset : public Asset {
 public:
  std::vector<InputActionDefinition> actions;

  /// The first action of that name, or nullptr.
  const InputActionDefinition* FindAction(std::string_view name) const;

  /// Warns about unnamed actions and repeated names (only the first of a name is reachable).
  void OnEnable() override;
};

}  // namespace Engine
