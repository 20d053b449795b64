/*
 * Runs a store review in two stages: it fetches the review information as soon as the component is
 * created, then holds it until a review is asked for. RequestStoreReview just sets a flag, which
 * the routine started in Awake polls once a frame before launching the flow. Awake also registers
 * a presenter with the review service, through which ShowDialog puts up a modal and reports back
 * when the player has decided.
 */
#include "game/GameTemplate/Tools/AndroidStoreReview.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/core/asset_registry.h"
#include "engine/core/entity.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/UI/Modal.h"

namespace Tarnwick::GameTemplate::Tools {

// A request made while the information is still being fetched is not lost, because the flag stays
// set until the routine reaches its wait. If the fetch failed, the routine has ended and the flag
// starts nothing.
void AndroidStoreReview::RequestStoreReview() { requested = true; }

void AndroidStoreReview::Awake() {
  reviewManager = &GetWorld().GetService<Engine::ReviewService>();
  // The presenter may outlive this component in the service: it asks for it again at each call.
  reviewManager->SetPresenter(
      [self = Engine::Ref<AndroidStoreReview>(this)](const Engine::PlayReviewInfo& info, std::function<void()> closed) {
        // When the component is gone, closed is called at once, so the service still hears that
        // the presentation is over.
        if (AndroidStoreReview* live = self.Get())
          live->ShowDialog(info, std::move(closed));
        else
          closed();
      });
  // Started last, so the presenter is in place before any flow can be launched.
  StartRoutine(RequestRoutine());
}

Engine::Routine AndroidStoreReview::RequestRoutine() {
  const std::shared_ptr<Engine::ReviewOperation> requestFlow = reviewManager->RequestReviewFlow();
  co_await Engine::WaitFor(requestFlow);
  if (requestFlow->errorCode != Engine::ReviewErrorCode::NoError) {
    Engine::Log::Error(Engine::ReviewErrorCodeName(requestFlow->errorCode), Context());
    co_return;
  }
  // Copied out of the operation, since the wait that follows can last many frames.
  const Engine::PlayReviewInfo reviewInfo = requestFlow->reviewInfo;
  while (!requested) co_await Engine::WaitForNextFrame();
  const std::shared_ptr<Engine::ReviewOperation> launchFlow = reviewManager->LaunchReviewFlow(reviewInfo);
  co_await Engine::WaitFor(launchFlow);
  if (launchFlow->errorCode != Engine::ReviewErrorCode::NoError)
    Engine::Log::Error(Engine::ReviewErrorCodeName(launchFlow->errorCode), Context());
}

void AndroidStoreReview::ShowDialog(const Engine::PlayReviewInfo& info, std::function<void()> closed) {
  Engine::World& world = GetWorld();
  const auto* prefab = world.Assets().Load<Engine::PrefabAsset>(MODAL_PREFAB);
  const Modal* modalTemplate = prefab && prefab->GetRoot() ? prefab->GetRoot()->GetComponent<Modal>() : nullptr;
  if (!modalTemplate) {
    Engine::Log::Error("the review dialog '" + std::string(MODAL_PREFAB) + "' has no Modal on its root", Context());
    // With no dialog to show, the presentation is reported closed straight away.
    return closed();
  }

  Engine::Entity& canvasEntity = world.CreateEntity("Store Review Dialog");
  canvasEntity.AddComponent<Engine::RectTransform>();
  canvasEntity.AddComponent<Engine::CanvasScaler>();
  // The dialog gets a canvas of its own, whose sorting order sets where it is drawn among the
  // others.
  canvasEntity.AddComponent<Engine::Canvas>().sortingOrder = DIALOG_SORTING_ORDER;
  Modal& dialog = world.Instantiate(*modalTemplate, &canvasEntity.GetTransform());
  dialog.Init(DIALOG_TITLE, DIALOG_CONTENT);

  // The dialog destroys itself once it has raised its decision; its canvas goes with it.
  auto close = [canvas = Engine::Ref<Engine::Entity>(canvasEntity), closed = std::move(closed)] {
    if (Engine::Entity* live = canvas.Get()) live->GetWorld().Destroy(*live);
    closed();
  };
  // The address is copied because info is a reference and the player may answer long after this
  // method has returned.
  dialog.Confirmed.AddListener([close, url = info.storeUrl] {
    Engine::Application::OpenURL(url);
    close();
  });
  dialog.Canceled.AddListener(close);
}

std::string AndroidStoreReview::Context() const { return "'" + GetEntity().GetName() + "': AndroidStoreReview"; }

ENGINE_REFLECT(Tarnwick::GameTemplate::Tools::AndroidStoreReview, Engine::Component) {
  type.Field("requested", &AndroidStoreReview::requested);
  type.Method("RequestStoreReview", &AndroidStoreReview::RequestStoreReview);
}

}  // namespace Tarnwick::GameTemplate::Tools
