#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/UI/Modal.h"

/// A button that asks first: a click opens a copy of `modalPrefab` on the nearest canvas with
/// `modalTitle` and `modalContent`, and the dialog's decision is passed on as OnConfirmed or
/// OnCanceled (the button stops listening to that dialog first, so a dialog opened later starts
/// with no listeners of an earlier one).
class ModalButton : public Engine::Component {
 public:
  Engine::Ref<Modal> modalPrefab;
  std::string modalTitle = std::string(Modal::DEFAULT_TITLE);
  std::string modalContent = std::string(Modal::DEFAULT_CONTENT);
  Engine::InspectorEvent<> OnConfirmed;
  Engine::InspectorEvent<> OnCanceled;
  /// Found on creation: the button on the same entity and the nearest canvas above it.
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Canvas> rootCanvas;

  void Awake() override;
  void OnDestroy() override;
  /// The dialog opened last (missing once it closed).
  Modal* CurrentModal() const { return modal_.Get(); }

 private:
  void OpenModal();
  void DispatchConfirmed();
  void DispatchCanceled();
  void UnsubscribeFromEvents();

  Engine::Ref<Modal> modal_;
  Engine::ListenerId click_ = 0, confirmed_ = 0, canceled_ = 0;
};
