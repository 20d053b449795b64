/*
 * Recomputes the point each frame from the current positions, by stretching the level direction
 * from giant to player past the player.
 */
#include "game/Game/Giants/GiantProjectionOverPlayer.h"

#include "engine/core/reflect.h"
#include "engine/core/transform.h"

void GiantProjectionOverPlayer::LateUpdate() {
  const Engine::Ref<Engine::Transform> player = playerTransform.Value();
  if (player.IsMissing()) return;
  const Engine::Vector3 playerPosition = player->GetPosition();
  Engine::Vector3 away = playerPosition - giantTransform->GetPosition();
  // Height is dropped before normalizing, so a tall giant does not shorten the reach: giant (0,
  // 10, 0), player (0, 0, 4) and distance 5 give (0, 0, 9).
  away.y = 0;
  GetTransform().SetPosition(playerPosition + away.Normalized() * distance);
}

ENGINE_REFLECT(GiantProjectionOverPlayer, Engine::Component) {
  type.Field("playerTransform", &GiantProjectionOverPlayer::playerTransform);
  type.Field("giantTransform", &GiantProjectionOverPlayer::giantTransform);
  type.Field("distance", &GiantProjectionOverPlayer::distance);
}
