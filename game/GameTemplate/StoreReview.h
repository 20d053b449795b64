#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tarnwick::GameTemplate {

namespace Tools {
class AndroidStoreReview;
}

/// Asks the player, at most once in its life, to rate the game. Adds its back-end on creation.
class StoreReview : public Engine::Component {
 public:
  bool requested = false;
  Engine::Ref<Tools::AndroidStoreReview> androidStoreReview;

  void Awake() override;
  /// The first call asks the back-end; later ones do nothing.
  void RequestStoreReview();
};

}  // namespace Tarnwick::GameTemplate
