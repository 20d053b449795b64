/*
 * Passes a single review request on to the Android back-end, which Awake must have added first.
 */
#include "game/GameTemplate/StoreReview.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "game/GameTemplate/Tools/AndroidStoreReview.h"

namespace Tarnwick::GameTemplate {

void StoreReview::Awake() { androidStoreReview = GetEntity().AddComponent<Tools::AndroidStoreReview>(); }

void StoreReview::RequestStoreReview() {
  if (requested) return;
  // Set before the call, so a request made from within it would already return above.
  requested = true;
  androidStoreReview->RequestStoreReview();
}

ENGINE_REFLECT(Tarnwick::GameTemplate::StoreReview, Engine::Component) {
  type.Field("requested", &StoreReview::requested);
  type.Field("androidStoreReview", &StoreReview::androidStoreReview);
  type.Method("RequestStoreReview", &StoreReview::RequestStoreReview);
}

}  // namespace Tarnwick::GameTemplate
