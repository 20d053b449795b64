#pragma once
// The store's in-app review, as a desktop game can have one. Preparing (RequestReviewFlow)
// succeeds only when the config (assets/config/game.json, or STILLRUN_STORE_REVIEW_URL) sets
// store_review_url, the page where the player rates the game; else it fails with
// PlayStoreNotFound. Launching (LaunchReviewFlow) hands that page to the presenter the game sets,
// which shows its own dialog and reports when the dialog has closed, whatever the player chose:
// as on a phone, the game is never told whether a review was written.
//
// Both operations complete in a later frame, in Stage::StoreReview (after the Input stage, before
// Start and Update; on the world's thread), so a routine waits for them as for any asynchronous operation.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/world.h"

namespace Engine {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound, InvalidRequest };

/// "NoError", "PlayStoreNotFound", ...
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

/// What a successful preparation gives: the page to rate the game on.
struct PlayReviewInfo {
  std::string storeUrl;
};

/// A review operation; once done, `errorCode` says how it ended and, for a successful
/// preparation, `reviewInfo` is set.
class ReviewOperation : public AsyncOperation {
 public:
  ReviewErrorCode errorCode = ReviewErrorCode::NoError;
  PlayReviewInfo reviewInfo;
};

class ReviewService : public WorldService {
 public:
  /// Shows the review dialog for `info` and calls `closed` once when it has gone, however.
  using Presenter = std::function<void(const PlayReviewInfo& info, std::function<void()> closed)>;

  explicit ReviewService(World& world);
  ~ReviewService() override;

  /// Replaces the presenter; launching without one fails with ErrorLaunchingFlow.
  void SetPresenter(Presenter presenter);

  /// Reads the config now; the answer comes in a later frame.
  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  /// Shows the dialog in a later frame and completes once it has closed. Information that no
  /// preparation of this service gave (an empty page) fails with InvalidRequest.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const PlayReviewInfo& info);

 private:
  void Advance();

  World& world_;
  uint64_t hook_ = 0;
  Presenter presenter_;
  struct Pending {
    std::shared_ptr<ReviewOperation> operation;
    bool launch = false;
    int frame = 0;  // the frame it was asked in; it completes in a later one
  };
  std::vector<Pending> pending_;
};

}  // namespace Engine
