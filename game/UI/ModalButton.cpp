/*
 * Opens a dialog on a click and relays its answer. Awake hooks the click, OpenModal makes the
 * dialog and listens to both of its events, and whichever is raised drops both listeners before
 * the button's own event goes out. A listener id of 0 means not registered, and each id is zeroed
 * as it is used, so no listener is removed twice.
 */
#include "game/UI/ModalButton.h"

#include <utility>

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

void ModalButton::Awake() {
  button = GetEntity().GetComponent<Engine::Button>();
  rootCanvas = GetEntity().GetComponentInParent<Engine::Canvas>();
  click_ = button->onClick.AddListener([this] { OpenModal(); }, this);
}

void ModalButton::OnDestroy() {
  if (Engine::Button* own = button.Get(); own && click_ != 0) own->onClick.RemoveListener(std::exchange(click_, 0));
  // An open dialog may outlive this button, and its listeners capture `this`.
  UnsubscribeFromEvents();
}

void ModalButton::OpenModal() {
  Modal& dialog = GetWorld().Instantiate(*modalPrefab, &rootCanvas->GetTransform());
  modal_ = dialog;
  confirmed_ = dialog.Confirmed.AddListener([this] { DispatchConfirmed(); }, this);
  canceled_ = dialog.Canceled.AddListener([this] { DispatchCanceled(); }, this);
  dialog.Init(modalTitle, modalContent);
}

void ModalButton::UnsubscribeFromEvents() {
  Modal* dialog = modal_.Get();
  // No dialog was opened yet, or the last one is destroyed and its events with it.
  if (!dialog) return;
  if (confirmed_ != 0) dialog->Confirmed.RemoveListener(std::exchange(confirmed_, 0));
  if (canceled_ != 0) dialog->Canceled.RemoveListener(std::exchange(canceled_, 0));
}

void ModalButton::DispatchConfirmed() {
  UnsubscribeFromEvents();
  OnConfirmed.Raise();
}

void ModalButton::DispatchCanceled() {
  UnsubscribeFromEvents();
  OnCanceled.Raise();
}

ENGINE_REFLECT(ModalButton, Engine::Component) {
  type.Field("modalPrefab", &ModalButton::modalPrefab);
  type.Field("modalTitle", &ModalButton::modalTitle);
  type.Field("modalContent", &ModalButton::modalContent);
  type.Field("OnConfirmed", &ModalButton::OnConfirmed);
  type.Field("OnCanceled", &ModalButton::OnCanceled);
  type.Field("button", &ModalButton::button);
  type.Field("rootCanvas", &ModalButton::rootCanvas);
}
