/*
 * Fills in a dialog's texts and carries its decision across the closing animation: Close stores
 * the decision and sets the trigger, and Dispatch reads it later to choose the event.
 */
#include "game/UI/Modal.h"

#include "engine/core/entity.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

void Modal::Awake() {
  animator = GetEntity().GetComponent<Engine::Animator>();
  closeTriggerParameterHash_ = Engine::Animator::StringToHash("Close");
}

void Modal::Init(std::string_view title, std::string_view content) {
  titleTextMesh->SetText(title.empty() ? DEFAULT_TITLE : title);
  contentTextMesh->SetText(content.empty() ? DEFAULT_CONTENT : content);
}

void Modal::Close(bool decision) {
  decision_ = decision;
  animator->SetTrigger(closeTriggerParameterHash_);
}

void Modal::Dispatch() {
  if (decision_)
    Confirmed.Raise();
  else
    Canceled.Raise();
  // Comes after the event, so that a listener such as ModalButton's still reaches the dialog to
  // remove itself.
  GetWorld().Destroy(GetEntity());
}

ENGINE_REFLECT(Modal, Engine::Component) {
  type.Field("titleTextMesh", &Modal::titleTextMesh);
  type.Field("contentTextMesh", &Modal::contentTextMesh);
  type.Field("animator", &Modal::animator);
  type.Method("Close", &Modal::Close);
  type.Method("Dispatch", &Modal::Dispatch);
}
