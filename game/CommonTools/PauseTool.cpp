/*
 * Resolves the key name once in Awake, then polls that key in Update and toggles the world's
 * shared pause state.
 */
#include "game/CommonTools/PauseTool.h"

#include "engine/core/errors.h"
#include "engine/core/pause.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace Tarnwick::CommonTools {

void PauseTool::Awake() {
  key_ = Engine::KeyFromName(pauseKey);
  // The key is already empty when this throws, so Update returns early.
  if (!key_) throw Engine::AuthoringError("the field 'pauseKey' names no key: '" + pauseKey + "'");
}

void PauseTool::Update() {
  if (!key_ || !Engine::Input::GetKeyDown(*key_)) return;
  // The toggle's result picks the event, since other keys change the same state.
  if (GetWorld().GetService<Engine::PauseState>().TogglePlayer())
    OnPause.Raise();
  else
    OnResume.Raise();
}

}  // namespace Tarnwick::CommonTools

ENGINE_REFLECT(Tarnwick::CommonTools::PauseTool, Engine::Component) {
  using Tarnwick::CommonTools::PauseTool;
  type.Field("pauseKey", &PauseTool::pauseKey);
  type.Field("OnPause", &PauseTool::OnPause);
  type.Field("OnResume", &PauseTool::OnResume);
}
