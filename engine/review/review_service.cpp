/*
 * Answers review requests and launches with operations that finish in a later frame. Both calls
 * return a shared ReviewOperation at once and queue it; Advance, run in the StoreReview stage,
 * takes the due ones and completes them or hands them to the presenter. Errors travel in the
 * operation's errorCode.
 */
#include "engine/review/review_service.h"

#include <utility>

#include "engine/base/game_config.h"

namespace Engine {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
  }
  // Reached only by a value that matches no enumerator.
  return "ErrorRequestingFlow";
}

ReviewService::ReviewService(World& world) : world_(world) {
  hook_ = world_.AddHook(Stage::StoreReview, [this] { Advance(); });
}

ReviewService::~ReviewService() { world_.RemoveHook(hook_); }

// Consulted when a launch falls due, so it may be set after LaunchReviewFlow was called.
void ReviewService::SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

std::shared_ptr<ReviewOperation> ReviewService::RequestReviewFlow() {
  auto operation = std::make_shared<ReviewOperation>();
  // Without a readable file only the environment can give the page.
  auto loaded = GameConfig::Load(world_.AssetsRoot() / "config" / "game.json");
  const GameConfig config = loaded ? loaded.value() : GameConfig();
  const std::string url = config.GetString("store_review_url").value_or("");
  if (url.empty())
    operation->errorCode = ReviewErrorCode::PlayStoreNotFound;
  else
    operation->reviewInfo.storeUrl = url;
  // Asked between frames, it is due in the next one; asked in a frame, in the one after.
  const int frame = world_.Time().frameCount - (world_.InFrame() ? 0 : 1);
  // An error found above is already in the operation, but the caller sees it complete only once
  // Advance reaches it.
  pending_.push_back({operation, false, frame});
  return operation;
}

std::shared_ptr<ReviewOperation> ReviewService::LaunchReviewFlow(const PlayReviewInfo& info) {
  auto operation = std::make_shared<ReviewOperation>();
  operation->reviewInfo = info;
  const int frame = world_.Time().frameCount - (world_.InFrame() ? 0 : 1);
  // The info is queued unchecked; Advance turns an empty URL into InvalidRequest.
  pending_.push_back({operation, true, frame});
  return operation;
}

void ReviewService::Advance() {
  if (pending_.empty()) return;
  std::vector<Pending> due;
  for (size_t i = 0; i < pending_.size();) {
    // At count 10, an operation queued inside the frame stores 10 and waits for 11; one queued
    // between frames stores 9 and passes even if the count still reads 10.
    if (pending_[i].frame < world_.Time().frameCount) {
      due.push_back(std::move(pending_[i]));
      // The next entry moves into position i, so i stays put and queue order is kept.
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Runs on the separate list, so a presenter that queues another operation does not disturb the
  // loop.
  for (Pending& p : due) {
    ReviewOperation& operation = *p.operation;
    if (!p.launch) {
      operation.Complete();
    } else if (operation.reviewInfo.storeUrl.empty()) {
      // Set before Complete, so the operation is never done without its error.
      operation.errorCode = ReviewErrorCode::InvalidRequest;
      operation.Complete();
    } else if (!presenter_) {
      operation.errorCode = ReviewErrorCode::ErrorLaunchingFlow;
      operation.Complete();
    } else {
      // The presenter owns the dialog from here; the operation ends when it reports the close.
      presenter_(operation.reviewInfo, [kept = p.operation] {
        // The callback shares ownership, keeping the operation alive until the close is reported;
        // a second report does nothing.
        if (!kept->IsDone()) kept->Complete();
      });
    }
  }
}

}  // namespace Engine
