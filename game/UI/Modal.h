#pragma once

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/inspector_event.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

/// A confirmation dialog, on the root of a dialog template. Its buttons call Close(true) or
/// Close(false) (level data); Close sets the animator's trigger "Close", whose closing animation
/// ends with an animation event calling Dispatch, which raises Confirmed or Canceled and destroys
/// the dialog. Without an animator the dialog stays open (the error is logged).
class Modal : public Engine::Component {
 public:
  static constexpr std::string_view DEFAULT_TITLE = "Confirmation";
  static constexpr std::string_view DEFAULT_CONTENT = "Are you sure?";

  Engine::Ref<Engine::Text> titleTextMesh;
  Engine::Ref<Engine::Text> contentTextMesh;
  /// Raised as the dialog closes with a positive or a negative decision; set in code (the
  /// button that opened it listens), not in level data.
  Engine::InspectorEvent<> Confirmed;
  Engine::InspectorEvent<> Canceled;
  /// The dialog's animator, found on the same entity on creation.
  Engine::Ref<Engine::Animator> animator;

  void Awake() override;
  /// Shows the title and the content; an empty one is replaced by its default.
  void Init(std::string_view title, std::string_view content);
  void Close(bool decision);
  void Dispatch();

 private:
  int closeTriggerParameterHash_ = 0;
  bool decision_ = false;
};
