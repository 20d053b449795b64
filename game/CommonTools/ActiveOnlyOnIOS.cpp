/*
 * Deactivates its entity on enabling unless the game runs as an iOS or macOS player.
 */
#include "game/CommonTools/ActiveOnlyOnIOS.h"

#include "engine/base/application.h"
#include "engine/core/entity.h"
#include "engine/core/reflect.h"

namespace Tarnwick::CommonTools {

void ActiveOnlyOnIOS::OnEnable() {
  using Engine::Application::RuntimePlatform;
  const RuntimePlatform platform = Engine::Application::Platform();
  // The test is repeated at each enabling, so activating the entity again elsewhere does not keep
  // it active.
  if (platform != RuntimePlatform::IPhonePlayer && platform != RuntimePlatform::OSXPlayer) GetEntity().SetActive(false);
}

}  // namespace Tarnwick::CommonTools

ENGINE_REFLECT(Tarnwick::CommonTools::ActiveOnlyOnIOS, Engine::Component) {}
