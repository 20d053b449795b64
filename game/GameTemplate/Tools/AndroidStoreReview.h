#pragma once

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/review/review_service.h"

namespace Tarnwick::GameTemplate::Tools {

/// The back-end on the store's review service. It prepares the review on creation, so that the
/// dialog opens without delay once RequestStoreReview has been called, and serves at most one
/// dialog. A failed preparation or launch is logged as an error naming the error code.
///
/// On this platform the dialog is the game's confirmation dialog on a canvas of its own, over
/// the screens and under the scene transitions; its confirm opens the store's page.
class AndroidStoreReview : public Engine::Component {
 public:
  static constexpr std::string_view MODAL_PREFAB = "prefabs/ui/modal.prefab.json";
  static constexpr std::string_view DIALOG_TITLE = "Enjoying Stillrun?";
  static constexpr std::string_view DIALOG_CONTENT = "Would you rate it in the store?";
  static constexpr int DIALOG_SORTING_ORDER = 500;

  /// A request has been made; the request routine polls it every frame.
  bool requested = false;
  /// The review service of the world, found on creation.
  Engine::ReviewService* reviewManager = nullptr;

  /// Sets `requested`; a second call changes nothing.
  void RequestStoreReview();

  /// Finds the service, sets the dialog presenter and starts the request routine.
  void Awake() override;

 private:
  Engine::Routine RequestRoutine();
  void ShowDialog(const Engine::PlayReviewInfo& info, std::function<void()> closed);
  std::string Context() const;
};

}  // namespace Tarnwick::GameTemplate::Tools
