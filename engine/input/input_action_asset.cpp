/*
 * Finds authored actions by name and, when the asset is enabled, warns about entries with an empty
 * or repeated name.
 */
#include "engine/input/input_action_asset.h"

#include "engine/base/log.h"
#include "engine/core/reflect.h"

namespace Engine {

// The result points into `actions`, so changing that vector can leave it dangling.
const InputActionDefinition* InputActionAsset::FindAction(std::string_view name) const {
  for (const InputActionDefinition& action : actions)
    if (action.name == name) return &action;
  return nullptr;
}

void InputActionAsset::OnEnable() {
  for (size_t i = 0; i < actions.size(); ++i) {
    // The lookup returns the first match, so another address means an earlier entry has the name:
    // with "Run" at 0 and 2, only 2 is reported.
    if (actions[i].name.empty())
      Log::Warning("input action " + std::to_string(i) + " has no name and cannot be found", GetPath());
    else if (FindAction(actions[i].name) != &actions[i])
      Log::Warning("input action '" + actions[i].name + "' is defined twice; the first one is used", GetPath());
  }
}

}  // namespace Engine

ENGINE_REFLECT_RECORD(Engine::InputActionDefinition) {
  type.Field("name", &Engine::InputActionDefinition::name);
  type.Field("bindings", &Engine::InputActionDefinition::bindings);
}

ENGINE_REFLECT(Engine::InputActionAsset, Engine::Asset) {
  type.Field("actions", &Engine::InputActionAsset::actions);
  type.Menu("Input/Input Actions", "New Input Actions");
}
